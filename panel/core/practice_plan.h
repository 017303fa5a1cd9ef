// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "panel/core/practice_settings.h"

#include <cstdint>
#include <random>

namespace orvalin {

/// Decides, beat by beat in the order the beats are queued, which beats of the click sound and
/// which stay silent.
///
/// Gap practice plays `playBars` bars, then mutes `muteBars` bars, over and over. Random mute
/// silences each beat with a chance of `randomPercent`, but never an accent (the first beat of
/// a bar when a bar has two beats or more). The first bar after a restart always sounds, so
/// every start gives the player the grid before the first gap. New settings take effect at
/// the next bar that is queued, so a bar is never cut in two. Beats queued and then withdrawn
/// are planned again by rewinding to the position the plan had before the first of them.
class PracticePlan {
  public:
    /// Where the plan stands between two beats: everything its decisions carry from beat to
    /// beat. The settings set since and the random numbers are not part of it, so beats
    /// planned again from a position follow the newest settings from their next bar on and
    /// draw new random numbers.
    struct Position {
        PracticeSettings active; ///< the settings of the bar the last queued beat is in
        int beatsPerBar = 1;
        std::uint64_t beat = 0; ///< beats queued since the restart
        int barInCycle = 0;     ///< the bar's place in the cycle of played and muted bars
    };

    explicit PracticePlan(std::uint32_t seed);

    /// Settings for the bars queued from now on (clamped).
    void setSettings(const PracticeSettings& settings);
    const PracticeSettings& settings() const { return pending_; }

    /// A new run starts: the next beat is the first beat of a played bar.
    void restart(int beatsPerMeasure);

    /// Whether the beat about to be queued sounds. Asking again before advance() gives the same
    /// answer, so a write that failed can be tried again for the same beat.
    bool currentBeatSounds();
    /// The beat was queued; the next question is about the beat after it.
    void advance();

    /// Where the plan stands: before the beat about to be queued.
    const Position& position() const { return at_; }
    /// Goes back to `position` (taken from this run), to plan the beats from there again.
    void rewind(const Position& position);

  private:
    void decide();

    std::mt19937 random_;
    PracticeSettings pending_;
    Position at_;
    // The answer for the beat about to be queued, and the position once it is queued: the
    // settings are latched at the start of every bar.
    bool decided_ = false;
    bool sounds_ = true;
    Position next_;
};

} // namespace orvalin
