// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/timer.h"

#include <chrono>

namespace orvalin {

/// The tutor's reminder timer: an interval and an enabled flag over a timer, with the
/// rules the reminders rely on. A new interval restarts the countdown of a running timer, the
/// same interval changes nothing; enabling a stopped timer starts a full interval, enabling a
/// running one changes nothing. Created disabled, so a fresh start never speaks by itself.
class ReminderTimer {
  public:
    /// Five minutes, the tutor's default reminder frequency.
    static constexpr std::chrono::milliseconds kDefaultInterval{300000};

    explicit ReminderTimer(Timer& ticks) : ticks_(ticks) {}

    void setInterval(std::chrono::milliseconds interval);
    std::chrono::milliseconds interval() const { return interval_; }

    void setEnabled(bool enabled);
    bool enabled() const { return enabled_; }

  private:
    Timer& ticks_;
    std::chrono::milliseconds interval_ = kDefaultInterval;
    bool enabled_ = false;
};

} // namespace orvalin
