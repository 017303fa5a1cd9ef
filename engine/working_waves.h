// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/wave.h"

#include <cstdint>
#include <span>

namespace orvalin {

struct MetronomeState;
struct OwnClickSounds;

/// The three working waves of the current sound set: beatWave (ordinary beats), accentWave
/// (first beat of a measure) and subWave (source of the subdivision clicks). Created once and
/// rebuilt by makewfirst.
struct WorkingWaves {
    Wave beatWave;
    Wave accentWave;
    Wave subWave;
    /// The user's own accent and beat, used by makewfirst in place of the sound set's while
    /// set (each one only when it holds an image); the subdivision click stays the set's.
    /// Must outlive its use here.
    const OwnClickSounds* ownSounds = nullptr;

    /// A beat buffer: the first `beatBytes` bytes of the accent's or the ordinary beat's samples.
    std::span<const std::uint8_t> beatBuffer(bool accent, std::int32_t beatBytes) const;
};

/// Mixes one wave sample with one pattern sample: (w + p) / 2 formed in 32 bits, truncated
/// toward zero (-3 with 0 gives -1).
constexpr std::int16_t mixSamples(std::int16_t w, std::int16_t p) {
    return static_cast<std::int16_t>((std::int32_t{w} + std::int32_t{p}) / 2);
}

/// Rebuilds the working waves for `state.soundSet` (or the own sounds, when set) and mixes `a`
/// subdivision clicks per beat: each wave is reloaded from the bank; if a > 1, n = beatBytes / a
/// made even, and the pattern of ten back-to-back copies of subWave's first n bytes (zero beyond
/// them, max(beatBytes, 10n) bytes long) is mixed into beatWave and accentWave as (w + p) / 2,
/// truncating toward zero, stopping at each wave's end. `a` outside 1..10 and soundSet outside 1..5
/// are clamped.
void makewfirst(WorkingWaves& waves, const MetronomeState& state, int a);

} // namespace orvalin
