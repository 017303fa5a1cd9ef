// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "panel/core/click_mode.h"
#include "panel/core/tempo_trainer.h"

#include <string>

namespace orvalin {

/// What the panel shows, as far as the spoken state tells it.
struct SpokenStateInput {
    int tempo = 100; ///< beats per minute
    int beats = 1;   ///< beats per measure
    int clicksPerBeat = 1;
    ClickMode mode = ClickMode::Off;
    /// The Trainer mode's run and the tempo it heads for now: T2 on the first leg, T3 on the
    /// second, T3 once finished.
    TrainerPhase trainerPhase = TrainerPhase::SetUp;
    int trainerTarget = 0;
    /// The bar trainer of Play, when it is on: the tempo it steps towards.
    bool barTrainer = false;
    int barTrainerTarget = 0;
};

/// A whole number from 0 to 999 in English words, as a voice says it: "one hundred twenty",
/// "forty", "zero". Larger numbers are given in digits.
std::string numberWords(int number);

/// The panel's state in one sentence for the tutor's voice, for example "one hundred twenty
/// beats per minute, four beats, two clicks per beat, playing". The mode ends it: "stopped",
/// "playing" (with "bar trainer to one hundred forty" when the bar trainer is on), "trainer
/// ready", "trainer running, target ..." , "trainer finished" or "tuning tone A four forty".
std::string spokenState(const SpokenStateInput& state);

/// The tempo alone, as said after a change: "one hundred twenty beats per minute".
std::string spokenTempo(int tempo);

} // namespace orvalin
