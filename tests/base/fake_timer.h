// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/timer.h"
#include "tests/base/fake_clock.h"

#include <chrono>
#include <functional>
#include <optional>
#include <vector>

namespace orvalin::testing {

/// A timer over a fake clock that records every (re)start. SimulatedTime fires it when its
/// deadline comes; a test without simulated time makes it tick by hand.
class FakeTimer final : public Timer {
  public:
    /// A timer on a clock that stands still: it ticks only when the test calls tick().
    FakeTimer() : FakeTimer(standstill()) {}
    explicit FakeTimer(const FakeClock& clock) : clock_(clock) {}

    void setHandler(std::function<void()> handler) override { handler_ = std::move(handler); }
    void start(std::chrono::milliseconds interval) override {
        interval_ = interval;
        deadline_ = clock_.now() + interval;
        starts.push_back(interval);
    }
    void stop() override { deadline_.reset(); }
    bool active() const override { return deadline_.has_value(); }

    std::chrono::milliseconds interval() const { return interval_; }
    std::optional<std::chrono::nanoseconds> deadline() const { return deadline_; }

    /// Its deadline has come. Periodic: the next deadline is set before the handler runs,
    /// which may restart or stop the timer.
    void fire() {
        deadline_ = *deadline_ + interval_;
        handler_();
    }

    /// One tick now, whatever the deadline, delivered only while running, as a real timer would.
    void tick() {
        if (active())
            handler_();
    }

    std::vector<std::chrono::milliseconds> starts; ///< interval of every countdown (re)start

  private:
    static const FakeClock& standstill() {
        static const FakeClock clock;
        return clock;
    }

    const FakeClock& clock_;
    std::function<void()> handler_ = [] {};
    std::chrono::milliseconds interval_{0};
    std::optional<std::chrono::nanoseconds> deadline_;
};

} // namespace orvalin::testing
