// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string_view>

namespace orvalin {

/// Why a run stopped timing before the click stopped, as its file and the history keep it.
enum class RunInterruption {
    None,       ///< timed until the click stopped or listening was turned off
    InputLost,  ///< its input went away, or the sound server moved the recording off it
    FellBehind, ///< the recording overflowed: what came after had no known place
};

/// The word the history keeps for an interruption ("input_lost"); empty for None.
std::string_view interruptionWord(RunInterruption interruption);
/// The interruption a history word names; nothing for a word it does not know.
std::optional<RunInterruption> interruptionOfWord(std::string_view word);

} // namespace orvalin
