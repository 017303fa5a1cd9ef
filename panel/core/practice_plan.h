// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/audio_format.h"
#include "panel/core/bar_steps.h"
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
/// every start gives the player the grid before the first gap. The bar trainer sets each bar's
/// tempo, from the tempo of the start; the count-in plays at that tempo. Counting aloud names
/// each sounding beat's place in its bar, in the bars, in the count-in or in both. New settings
/// take effect at the next bar that is queued, so a bar is never cut in two. Beats queued and
/// then withdrawn are planned again by rewinding to the position the plan had before the first
/// of them.
///
/// The session timer counts the length of every queued beat after the count-in against its
/// limit; the bar in which the limit falls is the last one, and nothing is queued after it
/// (sessionOver). What counts across a stop is what was heard: a start goes on from the time
/// the last finished beat reached (timerHeard), unless that time had run out or the limit has
/// changed since, when it starts afresh. A limit changed while playing counts afresh from the
/// bar it takes effect in.
class PracticePlan {
  public:
    /// How one queued beat sounds.
    enum class Sound {
        Accent,  ///< the accent with its subdivision clicks
        Normal,  ///< the ordinary beat with its subdivision clicks
        CountIn, ///< the ordinary beat's own click, no subdivision clicks
        Silent,  ///< silence of exactly the beat's length
    };

    /// Playing time counted toward a session timer of `minutes` (0: none), in samples.
    struct TimerCount {
        int minutes = 0;
        std::int64_t samples = 0;
    };

    /// Where the plan stands between two beats: everything its decisions carry from beat to
    /// beat. The settings set since and the random numbers are not part of it, so beats
    /// planned again from a position follow the newest settings from their next bar on and
    /// draw new random numbers.
    struct Position {
        PracticeSettings active; ///< the settings of the bar the last queued beat is in
        int beatsPerBar = 1;
        std::uint64_t beat = 0; ///< beats queued since the restart, after the count-in
        int barInCycle = 0;     ///< the bar's place in the cycle of played and muted bars
        int countInLeft = 0;    ///< count-in beats still to queue before the first bar
        int startTempo = 100;   ///< the tempo of the restart
        BarSteps steps;         ///< the bar trainer, as of the bar the last queued beat is in
        TimerCount timer;       ///< the session timer, to the end of the last queued beat
    };

    explicit PracticePlan(std::uint32_t seed);

    /// Settings for the bars queued from now on (clamped).
    void setSettings(const PracticeSettings& settings);
    const PracticeSettings& settings() const { return pending_; }

    /// A new run starts at `startTempo` (the bar trainer steps from it; the default is the
    /// panel's first tempo): the next beat is the first beat of a played bar, or of the count-in
    /// when the run was asked to count in.
    void restart(int beatsPerMeasure, int startTempo = 100);
    /// Whether the next restart is a start from silence and so plays the count-in. Each
    /// restart uses this once and then forgets it: a restart while playing has no count-in.
    void setCountInAtNextRestart(bool countIn) { countInAtRestart_ = countIn; }

    /// Whether the beat about to be queued sounds. Asking again before advance() gives the same
    /// answer, so a write that failed can be tried again for the same beat.
    bool currentBeatSounds();
    /// How the beat about to be queued sounds; stable until advance(), like currentBeatSounds.
    Sound currentBeat();
    /// The tempo of the beat about to be queued (the bar trainer's); stable until advance().
    int currentTempo();
    /// The number counted aloud on the beat about to be queued: its place in its bar (count-in
    /// bars included), 1 for the bar's first beat; 0 when it is not counted, because counting
    /// aloud is off for it or the beat is silent. Stable until advance().
    int currentWord();
    /// The beat was queued, `samples` long (counted toward the session timer); the next
    /// question is about the beat after it.
    void advance(std::int64_t samples = 0);

    /// Whether the session timer ran out in the bars already queued, so that the beat about to
    /// be queued must not be (and currentBeat's answer means nothing); stable until advance().
    bool sessionOver();
    /// The session timer as it stood at the end of the last beat heard. Each finished beat
    /// reports the count its position had once it was queued.
    void timerHeard(const TimerCount& heard) { heard_ = heard; }
    /// The playing time left, in samples, as heard: the whole limit once the limit has changed,
    /// 0 with the timer off and once it has run out (until a start begins afresh).
    std::int64_t timerSamplesLeft() const;
    /// The length of the timer's minute, in samples; tests of the whole program shorten it.
    void setTimerMinute(std::int64_t samples) { minuteSamples_ = samples; }

    /// Where the plan stands: before the beat about to be queued.
    const Position& position() const { return at_; }
    /// Goes back to `position` (taken from this run), to plan the beats from there again.
    void rewind(const Position& position);

  private:
    void decide();
    void decideSound(); // sound_, and word_ as if the beat sounds

    std::mt19937 random_;
    PracticeSettings pending_;
    Position at_;
    // The answer for the beat about to be queued, and the position once it is queued: the
    // settings are latched at the start of every bar.
    bool decided_ = false;
    Sound sound_ = Sound::Normal;
    int word_ = 0;
    bool over_ = false;
    Position next_;
    bool countInAtRestart_ = false; // read by the next restart only
    TimerCount heard_;
    std::int64_t minuteSamples_ = std::int64_t{60} * kSampleRate;
};

} // namespace orvalin
