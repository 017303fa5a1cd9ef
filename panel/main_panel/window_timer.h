// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTimer>

namespace orvalin {

// The panel's repeat timers follow the rules of a classic window timer, which QTimer does not:
// setting the interval it already has, or enabling a timer that already runs, leaves its
// countdown alone. Auto-repeated key presses depend on this.

/// Sets a new interval; a different one restarts a running countdown, the same one does not.
inline void setWindowTimerInterval(QTimer& timer, int milliseconds) {
    if (timer.interval() != milliseconds)
        timer.setInterval(milliseconds);
}

/// Starts the timer unless it already runs.
inline void enableWindowTimer(QTimer& timer) {
    if (!timer.isActive())
        timer.start();
}

} // namespace orvalin
