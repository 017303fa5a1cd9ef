// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/core/trainer_values.h"

#include "engine/beat_length.h"

#include <algorithm>

namespace orvalin {

// Gives the trainer's settings their limits and lets code pick a setting by its TrainerValue.
// Clamping takes its limits from rangeOf, so a changed limit needs one edit. Nothing here clamps
// on storing: a caller that needs a value in range passes it through clampTrainerValue before set.
TrainerRange rangeOf(TrainerValue which) {
    if (which == TrainerValue::Minutes) {
        return {1, 60};
    }
    return {kMinTempo, kMaxTempo};
}

// With the tempo range 40..320, a tempo of 500 becomes 320; 0 minutes becomes 1.
std::uint32_t clampTrainerValue(TrainerValue which, std::uint32_t value) {
    TrainerRange range = rangeOf(which);
    return std::clamp(value, range.low, range.high);
}

std::uint32_t TrainerValues::get(TrainerValue which) const {
    switch (which) {
    case TrainerValue::Start:
        return trainerStart;
    case TrainerValue::Target:
        return trainerTarget;
    case TrainerValue::Final:
        return trainerFinal;
    case TrainerValue::Minutes:
        return trainerMinutes;
    }
    // Reached only with a value outside the four enumerators.
    return 0;
}

void TrainerValues::set(TrainerValue which, std::uint32_t value) {
    switch (which) {
    case TrainerValue::Start:
        trainerStart = value;
        return;
    case TrainerValue::Target:
        trainerTarget = value;
        return;
    case TrainerValue::Final:
        trainerFinal = value;
        return;
    case TrainerValue::Minutes:
        trainerMinutes = value;
        return;
    }
}

} // namespace orvalin
