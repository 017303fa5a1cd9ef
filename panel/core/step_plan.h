// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "panel/core/trainer_values.h"

#include <cstdint>

namespace orvalin {

/// How a trainer run steps the tempo: one beat per minute per step, each leg taking half of the
/// run's minutes.
struct StepPlan {
    std::int32_t firstLegInterval = 0;  // ms between steps from start to target
    std::int32_t secondLegInterval = 0; // ms between steps from target to final; 0: no second leg
    int firstLegStep = 0;               // -1, 0 or +1
    int secondLegStep = 0;              // -1, 0 or +1
};

/// The step plan of a run. A leg of d beats per minute takes d steps of minutes x 30000 / d ms,
/// rounded to the nearest millisecond with exact halves to even; a leg with no span (d = 0)
/// is one wait of minutes x 30000 ms for the first leg and absent (0) for the second.
StepPlan planSteps(const TrainerValues& values);

} // namespace orvalin
