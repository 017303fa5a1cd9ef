// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tests/base/fake_clock.h"
#include "tests/base/fake_timer.h"

#include <chrono>
#include <deque>

namespace orvalin::testing {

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
