// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>

namespace orvalin {

/// A monotonic clock. Tap tempo measures the time between taps with it; tests pass a fake one.
class Clock {
  public:
    virtual ~Clock() = default;

    /// Time since an arbitrary fixed origin; never goes backwards.
    virtual std::chrono::nanoseconds now() const = 0;
};

/// The real clock: std::chrono::steady_clock.
class SteadyClock final : public Clock {
  public:
    std::chrono::nanoseconds now() const override {
        return std::chrono::steady_clock::now().time_since_epoch();
    }
};

} // namespace orvalin
