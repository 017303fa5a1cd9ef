// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/metronome_state.h"

#include <cstdint>

namespace orvalin {

/// beatBytes at creation: tempo 100 rounded without the odd correction (it is even anyway).
inline constexpr int kCreationBeatBytes = 52920;

/// The tempo counter's clamp: above 320 becomes 320, then below 40 becomes 40.
constexpr std::int64_t clampTempo(std::int64_t value) {
    if (value > kMaxTempo)
        value = kMaxTempo;
    if (value < kMinTempo)
        value = kMinTempo;
    return value;
}

/// Byte length of one beat at `tempo` (40..320): 120 / tempo * 44100 rounded to nearest (ties
/// to even), then made even by subtracting 1 so that a buffer holds whole samples.
int beatBytesForTempo(int tempo);

/// The tempo counter's change rule after clamping: stores the clamped tempo and its beatBytes.
/// Returns the clamped tempo (the value the counter must show).
int applyTempo(MetronomeState& state, std::int64_t counterValue);

} // namespace orvalin
