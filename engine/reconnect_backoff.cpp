// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/reconnect_backoff.h"

#include <algorithm>

namespace orvalin {

void ReconnectBackoff::lost(double now) {
    // Settled: back for longer than the longest delay's few attempts would take.
    const bool settled = now - backAt_ > 4 * options_.longestDelay;
    delay_ = settled ? options_.firstDelay : std::min(delay_ * 2, options_.longestDelay);
    next_ = now + delay_;
    attemptStart_ = now;
}

void ReconnectBackoff::attempting(double now) {
    attemptStart_ = now;
    delay_ = std::min(delay_ * 2, options_.longestDelay);
    next_ = now + delay_;
}

} // namespace orvalin
