#pragma once

#include "panel/core/clock.h"
#include "panel/core/timer.h"

#include <chrono>
#include <deque>
#include <functional>
#include <optional>

namespace orvalin::testing {

/// A clock that moves only when the test says so.
class FakeClock final : public Clock {
  public:
    std::chrono::nanoseconds now() const override { return now_; }
    void set(std::chrono::nanoseconds t) { now_ = t; }

  private:
    std::chrono::nanoseconds now_{0};
};

/// A timer over the fake clock; SimulatedTime fires it when its deadline comes.
class FakeTimer final : public Timer {
  public:
    explicit FakeTimer(const FakeClock& clock) : clock_(clock) {}

    void setHandler(std::function<void()> handler) override { handler_ = std::move(handler); }
    void start(std::chrono::milliseconds interval) override {
        interval_ = interval;
        deadline_ = clock_.now() + interval;
    }
    void stop() override { deadline_.reset(); }
    bool active() const override { return deadline_.has_value(); }

    std::chrono::milliseconds interval() const { return interval_; }
    std::optional<std::chrono::nanoseconds> deadline() const { return deadline_; }

    // Periodic: the next deadline is set before the handler runs, which may restart or stop.
    void fire() {
        deadline_ = *deadline_ + interval_;
        handler_();
    }

  private:
    const FakeClock& clock_;
    std::function<void()> handler_ = [] {};
    std::chrono::milliseconds interval_{0};
    std::optional<std::chrono::nanoseconds> deadline_;
};

/// Simulated time: a fake clock and the timers that run on it, advanced by the test in one
/// go, each tick handled at its own moment, earliest first.
class SimulatedTime {
  public:
    FakeClock& clock() { return clock_; }
    FakeTimer& makeTimer() { return timers_.emplace_back(clock_); }

    std::chrono::milliseconds now() const {
        return std::chrono::duration_cast<std::chrono::milliseconds>(clock_.now());
    }

    void advanceTo(std::chrono::milliseconds until) {
        for (FakeTimer* next = due(until); next != nullptr; next = due(until)) {
            clock_.set(*next->deadline());
            next->fire();
        }
        if (clock_.now() < until) {
            clock_.set(until);
        }
    }
    void advance(std::chrono::milliseconds by) { advanceTo(now() + by); }

  private:
    FakeTimer* due(std::chrono::milliseconds until) {
        FakeTimer* earliest = nullptr;
        for (FakeTimer& timer : timers_) {
            if (timer.active() && *timer.deadline() <= until &&
                (earliest == nullptr || *timer.deadline() < *earliest->deadline())) {
                earliest = &timer;
            }
        }
        return earliest;
    }

    FakeClock clock_;
    std::deque<FakeTimer> timers_;
};

} // namespace orvalin::testing
