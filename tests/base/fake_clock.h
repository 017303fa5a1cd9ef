// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/clock.h"

#include <chrono>

namespace orvalin::testing {

/// A clock that moves only when the test says so.
class FakeClock final : public Clock {
  public:
    explicit FakeClock(std::chrono::nanoseconds start = {}) : now_(start) {}

    std::chrono::nanoseconds now() const override { return now_; }
    void set(std::chrono::nanoseconds t) { now_ = t; }
    void advance(std::chrono::nanoseconds by) { now_ += by; }

  private:
    std::chrono::nanoseconds now_;
};

} // namespace orvalin::testing
