// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/metronome_state.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orvalin {

/// How one beat of a bar sounds in a beat pattern.
enum class BeatMark : std::uint8_t {
    Accent, ///< the accent with its subdivision clicks
    Normal, ///< the ordinary beat with its subdivision clicks
    Mute,   ///< silence of exactly the beat's length
};

/// The marks of the beats of a bar; only the first `meter` entries are used, the rest stay
/// Normal so that two patterns compare by what they sound like.
using BeatPattern = std::array<BeatMark, kMaxBeatsPerMeasure>;

/// The pattern that sounds as the click always has: an accent, then ordinary beats.
BeatPattern defaultBeatPattern();

/// The pattern's first `meter` marks as text: A, N and M, one letter a beat.
std::string beatPatternText(const BeatPattern& pattern, int meter);

/// A pattern of exactly `meter` letters A, N or M (either case); anything else gives nothing.
std::optional<BeatPattern> parseBeatPattern(std::string_view text, int meter);

/// The next mark of a pattern cell when the player clicks it: A, N, M, then A again.
BeatMark nextBeatMark(BeatMark mark);

} // namespace orvalin
