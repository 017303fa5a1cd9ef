// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/core/bar_steps.h"

#include <algorithm>

namespace orvalin {

// Counts the bar just finished and changes the tempo only when that count reaches stepBars, then
// starts counting again from zero.
BarSteps nextBarSteps(BarSteps steps, const PracticeSettings& settings, int startTempo) {
    if (!settings.stepsEnabled)
        return {startTempo, 0};
    if (++steps.barsAtTempo < settings.stepBars)
        return steps;
    steps.barsAtTempo = 0;
    const int target = settings.stepTarget;
    // The last step is cut short: 118 with stepAdd 5 and target 120 gives 120.
    if (steps.tempo == target)
        steps.tempo = settings.stepRepeat ? startTempo : target;
    else if (steps.tempo < target)
        steps.tempo = std::min(steps.tempo + settings.stepAdd, target);
    else
        steps.tempo = std::max(steps.tempo - settings.stepAdd, target);
    return steps;
}

} // namespace orvalin
