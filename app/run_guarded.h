#pragma once

namespace orvalin {

/// Runs a window's creation or destruction step so that an exception ends only that step:
/// the window still exists and start-up (or shutdown) goes on with its next step.
template <typename Step> void runGuarded(Step&& step) noexcept {
    try {
        step();
    } catch (...) {
        // Deliberately silent: no error is ever reported to the user.
    }
}

} // namespace orvalin
