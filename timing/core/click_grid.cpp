// SPDX-License-Identifier: GPL-3.0-or-later
#include "timing/core/click_grid.h"

#include <algorithm>

namespace orvalin {

// Spaces a beat's clicks evenly in whole samples and appends them to the grid, timed from the
// run's start. The step is rounded down: 22050 frames in 4 clicks give 11025 bytes, made 11024, so
// 5512 samples.
std::int64_t subdivisionStep(std::int64_t beatFrames, int subdivision) {
    const std::int64_t clicks = std::clamp(subdivision, 1, 10);
    // Bytes per subdivision click, made even, in samples of two bytes.
    const std::int64_t bytes = (beatFrames * 2 / clicks) & ~std::int64_t{1};
    return bytes / 2;
}

void appendBeatClicks(const PlayedBeat& beat, double runStart, int sampleRate,
                      std::vector<GridClick>& grid) {
    const int clicks = std::clamp(beat.subdivision, 1, 10);
    const std::int64_t step = subdivisionStep(beat.frames, clicks);
    for (int k = 0; k < clicks; ++k) {
        // The beat's own click is added whatever the length. A beat of 3 frames in 4 clicks has
        // step 0, which would stack the others on it.
        if (k > 0 && (step == 0 || k * step >= beat.frames))
            break;
        GridClick click;
        click.time = beat.dacStart - runStart + static_cast<double>(k * step) / sampleRate;
        click.beat = beat.index;
        click.barPosition = beat.barPosition;
        click.muted = beat.muted;
        grid.push_back(click);
    }
}

} // namespace orvalin
