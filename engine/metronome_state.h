// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace orvalin {

// The click's limits; windows and the engine take them from here.
inline constexpr int kMinTempo = 40;          ///< beats per minute
inline constexpr int kMaxTempo = 320;         ///< beats per minute
inline constexpr int kMaxBeatsPerMeasure = 7; ///< the least is 1, no accent
inline constexpr int kMaxSubdivision = 10;    ///< clicks per beat; the least is 1
inline constexpr int kSoundSetCount = 5;      ///< sound sets 1..5

/// What the click is made of: tempo, beat length, measure, subdivision and sound set. Owned by
/// the main panel and touched only on the UI thread; the members start at their values when the
/// panel is created. The click scheduler keeps its own run state (panel/core).
struct MetronomeState {
    std::int32_t tempo = 100;         ///< beats per minute, 40..320
    std::int32_t beatBytes = 52920;   ///< byte length of one beat buffer (even), from tempo
    std::int32_t beatsPerMeasure = 1; ///< 1..7; 1 means no accent
    std::int32_t subdivision = 1;     ///< clicks per beat, 1..10
    std::int32_t soundSet = 1;        ///< 1..5
};

} // namespace orvalin
