// SPDX-License-Identifier: GPL-3.0-or-later
#include "timing/core/run_interruption.h"

namespace orvalin {

// Maps interruptions to their stored words and back. The way back compares against the way out, so
// each spelling stands in one place.
std::string_view interruptionWord(RunInterruption interruption) {
    switch (interruption) {
    case RunInterruption::InputLost:
        return "input_lost";
    case RunInterruption::FellBehind:
        return "fell_behind";
    case RunInterruption::None:
        break;
    }
    return {};
}

std::optional<RunInterruption> interruptionOfWord(std::string_view word) {
    // None is left out, so an empty word gives nothing and not None.
    for (const auto interruption : {RunInterruption::InputLost, RunInterruption::FellBehind})
        if (word == interruptionWord(interruption))
            return interruption;
    return std::nullopt;
}

} // namespace orvalin
