// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/core/event_pacer.h"

#include <algorithm>

namespace orvalin {

// Holds one due time until told() clears it. With interval 300, told at 1000, a change at 1100 is
// due at 1300.
std::int64_t EventPacer::changed(std::int64_t now) {
    if (pending_)
        return due_;
    pending_ = true;
    due_ = toldBefore_ ? std::max(now, lastTold_ + interval_) : now;
    return due_;
}

void EventPacer::told(std::int64_t now) {
    pending_ = false;
    toldBefore_ = true;
    lastTold_ = now;
}

} // namespace orvalin
