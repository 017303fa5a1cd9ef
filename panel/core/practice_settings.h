// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/metronome_state.h"
#include "panel/core/beat_pattern.h"

#include <array>

namespace orvalin {

/// What the player chose for practice: silent bars, random mute, a count-in, a beat pattern
/// per meter, the bar trainer, counting aloud and the session timer. Out-of-range values are
/// never kept: clamped() brings every field into its range.
struct PracticeSettings {
    static constexpr int kMinBars = 1;
    static constexpr int kMaxBars = 16;
    static constexpr int kMaxRandomPercent = 90;
    static constexpr int kMaxCountInBars = 4;
    static constexpr int kMaxStepAdd = 20;
    static constexpr int kMaxTimerMinutes = 180;

    bool gapEnabled = false; ///< play `playBars`, then mute `muteBars`, over and over
    int playBars = 2;
    int muteBars = 2;
    int randomPercent = 0; ///< chance in percent that a beat other than an accent is muted
    int countInBars = 0;   ///< bars of plain clicks before the first bar of a start from silence
    /// The beat pattern of each meter: entry m - 1 for m beats a bar.
    std::array<BeatPattern, kMaxBeatsPerMeasure> patterns = defaultPatterns();
    /// The bar trainer: every `stepBars` bars the tempo moves `stepAdd` BPM toward
    /// `stepTarget`, from the tempo at the start; with `stepRepeat` it starts over from there
    /// once the target has had its bars.
    bool stepsEnabled = false;
    int stepAdd = 5;      ///< BPM, 1..kMaxStepAdd
    int stepBars = 4;     ///< kMinBars..kMaxBars
    int stepTarget = 140; ///< kMinTempo..kMaxTempo
    bool stepRepeat = false;
    bool countVoice = false;   ///< the bars' beats are counted aloud: "one", "two", ...
    bool countInVoice = false; ///< the count-in's beats are counted aloud
    /// The session timer: Play and the trainer stop at the end of the bar in which this much
    /// playing time has run out; 0 is off.
    int timerMinutes = 0;

    /// Every meter's pattern at its default: an accent, then ordinary beats.
    static std::array<BeatPattern, kMaxBeatsPerMeasure> defaultPatterns() {
        std::array<BeatPattern, kMaxBeatsPerMeasure> all;
        all.fill(defaultBeatPattern());
        return all;
    }

    /// The pattern of `meter` beats a bar (meter clamped to 1..kMaxBeatsPerMeasure).
    const BeatPattern& pattern(int meter) const;

    /// The same settings with every number clamped into its range.
    PracticeSettings clamped() const;

    bool operator==(const PracticeSettings&) const = default;
};

} // namespace orvalin
