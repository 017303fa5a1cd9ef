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
/// the next bar that is queued, so a bar is never cut in two.
class PracticePlan {
  public:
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

  private:
    void decide();

    std::mt19937 random_;
    PracticeSettings pending_;
    PracticeSettings active_; // latched at the start of every bar
    int beatsPerBar_ = 1;
    std::uint64_t beat_ = 0; // beats queued since the restart
    int barInCycle_ = 0;     // position in the cycle of played and muted bars
    bool decided_ = false;
    bool sounds_ = true;
};

} // namespace orvalin
