// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "timing/core/hit_matcher.h"

#include <cstdint>
#include <vector>

namespace orvalin {

/// One beat buffer of the click as it reached the speakers.
struct PlayedBeat {
    std::int64_t index = 0;  ///< 0 = the run's first beat
    int barPosition = 1;     ///< 1 = the accent
    bool muted = false;      ///< played as silence (silent bars, random mute)
    double dacStart = 0.0;   ///< when its first sample reached the DAC (stream clock, seconds)
    std::int64_t frames = 0; ///< its length in samples
    int subdivision = 1;     ///< clicks in the beat, the beat's own first
};

/// Adds the clicks of `beat` to `grid`, in time order, their times in seconds from
/// `runStart`: the beat's own click and its subdivision clicks. The subdivision clicks lie
/// where the working waves put them: every n samples, n half the beat's byte length divided
/// by the subdivision and made even.
void appendBeatClicks(const PlayedBeat& beat, double runStart, int sampleRate,
                      std::vector<GridClick>& grid);

/// Samples from a beat's start to each of its clicks.
std::int64_t subdivisionStep(std::int64_t beatFrames, int subdivision);

} // namespace orvalin
