// SPDX-License-Identifier: GPL-3.0-or-later
#include "tutor/core/reminder_timer.h"

namespace orvalin {

// Turns settings into timer calls only when a value changes; an interval set while disabled is
// just stored and takes effect at the next enabling.
void ReminderTimer::setInterval(std::chrono::milliseconds interval) {
    if (interval == interval_)
        return;
    interval_ = interval;
    if (enabled_)
        ticks_.start(interval_);
}

void ReminderTimer::setEnabled(bool enabled) {
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    if (enabled_)
        ticks_.start(interval_);
    else
        ticks_.stop();
}

} // namespace orvalin
