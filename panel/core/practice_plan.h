// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "panel/core/practice_settings.h"

#include <cstdint>
#include <random>

namespace orvalin {

/// Decides, beat by beat in the order the beats are queued, how each beat of the click sounds:
/// as an accent, an ordinary beat, a plain count-in click or not at all.
///
/// A start from silence may begin with a count-in: `countInBars` bars of plain clicks that are
/// never muted, after which the first bar and everything below begin. The beat pattern of the
/// meter says which beats are accents, ordinary or muted.
///
/// Gap practice plays `playBars` bars, then mutes `muteBars` bars, over and over. Random mute
/// silences each beat with a chance of `randomPercent`, but never an accent (a beat the
/// pattern marks A, with two beats a bar or more). The first bar after a restart always sounds, so
/// every start gives the player the grid before the first gap. New settings take effect at
/// the next bar that is queued, so a bar is never cut in two.
class PracticePlan {
  public:
    /// How one queued beat sounds.
    enum class Sound {
        Accent,  ///< the accent with its subdivision clicks
        Normal,  ///< the ordinary beat with its subdivision clicks
        CountIn, ///< the ordinary beat's own click, no subdivision clicks
        Silent,  ///< silence of exactly the beat's length
    };

    explicit PracticePlan(std::uint32_t seed);

    /// Settings for the bars queued from now on (clamped).
    void setSettings(const PracticeSettings& settings);
    const PracticeSettings& settings() const { return pending_; }

    /// A new run starts: the next beat is the first beat of a played bar, or of the count-in
    /// when the run was asked to count in.
    void restart(int beatsPerMeasure);
    /// Whether the next restart is a start from silence and so plays the count-in. Each
    /// restart uses this once and then forgets it: a restart while playing has no count-in.
    void setCountInAtNextRestart(bool countIn) { countInAtRestart_ = countIn; }

    /// Whether the beat about to be queued sounds. Asking again before advance() gives the same
    /// answer, so a write that failed can be tried again for the same beat.
    bool currentBeatSounds();
    /// How the beat about to be queued sounds; stable until advance(), like currentBeatSounds.
    Sound currentBeat();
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
    Sound sound_ = Sound::Normal;
    int countInLeft_ = 0; // count-in beats still to queue before the first bar
    bool countInAtRestart_ = false;
};

} // namespace orvalin
