// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/timer.h"

#include <chrono>
#include <functional>

namespace orvalin {

/// Press-and-hold repetition over a Timer, so the window stays responsive while a button is held.
///
/// begin() runs the step at once, again after `firstDelay`, then every `repeatDelay`, until
/// end() or until the step reports that it can go no further (a range's limit).
class HoldRepeater {
  public:
    /// Returns false when a further step could change nothing.
    using Step = std::function<bool()>;

    HoldRepeater(Timer& timer, std::chrono::milliseconds firstDelay,
                 std::chrono::milliseconds repeatDelay);

    void begin(Step step);
    void end();
    bool holding() const { return static_cast<bool>(step_); }

  private:
    void tick();

    Timer& timer_;
    std::chrono::milliseconds firstDelay_;
    std::chrono::milliseconds repeatDelay_;
    Step step_;
};

} // namespace orvalin
