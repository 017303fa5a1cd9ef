// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/core/step_plan.h"

#include "panel/core/rounding.h"

namespace orvalin {

namespace {

constexpr std::int64_t kHalfMinuteMs = 30'000;

int direction(std::uint32_t from, std::uint32_t to) {
    if (to > from) {
        return 1;
    }
    return to < from ? -1 : 0;
}

// Time between two steps of a leg that spans from..to in `minutes` x 30 s. Integer arithmetic
// gives the exactly rounded quotient, which floating point would only approximate.
std::int32_t legInterval(std::uint32_t from, std::uint32_t to, std::uint32_t minutes) {
    std::int64_t span = static_cast<std::int64_t>(from) - static_cast<std::int64_t>(to);
    if (span < 0) {
        span = -span;
    }
    std::int64_t leg = static_cast<std::int64_t>(minutes) * kHalfMinuteMs;
    return static_cast<std::int32_t>(span == 0 ? leg : divideRoundHalfEven(leg, span));
}

} // namespace

StepPlan planSteps(const TrainerValues& settings) {
    // The counters keep the values in range; clamping again keeps a zero or huge interval
    // (a timer spinning or overflowing) out of reach whatever the caller passes.
    TrainerValues values;
    for (TrainerValue which : kTrainerValues) {
        values.set(which, clampTrainerValue(which, settings.get(which)));
    }
    StepPlan plan;
    plan.firstLegInterval =
        legInterval(values.trainerStart, values.trainerTarget, values.trainerMinutes);
    plan.secondLegInterval =
        values.trainerFinal == values.trainerTarget
            ? 0
            : legInterval(values.trainerTarget, values.trainerFinal, values.trainerMinutes);
    plan.firstLegStep = direction(values.trainerStart, values.trainerTarget);
    plan.secondLegStep = direction(values.trainerTarget, values.trainerFinal);
    return plan;
}

} // namespace orvalin
