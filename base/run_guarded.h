// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/report_failure.h"

namespace orvalin {

/// Runs a window's creation or destruction step so that an exception ends only that step:
/// the window still exists and start-up (or shutdown) goes on with its next step. The user
/// sees no message; stderr gets one line naming the step (`what`, e.g. "saving the tutor").
template <typename Step> void runGuarded(const char* what, Step&& step) noexcept {
    try {
        step();
    } catch (...) {
        reportFailure(what);
    }
}

} // namespace orvalin
