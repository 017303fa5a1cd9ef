// SPDX-License-Identifier: GPL-3.0-or-later
// The panel's state in words, as the tutor's voice says it on request.

#include "panel/core/spoken_state.h"

#include <gtest/gtest.h>

namespace orvalin {
namespace {

// Checks the English text built for the voice, in two tables of cases and one single test. The
// number table covers the words for bare numbers, on which the longer sentences depend. The state
// table feeds whole panel states to spokenState and compares the complete sentence, so wording,
// order and commas are all pinned. The last test covers the tempo phrase by itself. The cases
// share no state, so a row can be added or removed without affecting the others.
struct NumberCase {
    int number;
    const char* words;
};

class NumberWordsTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(NumberWordsTest, SaysTheNumberAsAVoiceDoes) {
    EXPECT_EQ(numberWords(GetParam().number), GetParam().words);
}

// The rows sit where the wording changes: 13 and 19 have words of their own, 20 and 40 have no
// unit after them, and 105 and 112 follow the hundred without an "and". Words end at 999; 1000 and
// negative numbers come back as digits.
INSTANTIATE_TEST_SUITE_P(
    Numbers, NumberWordsTest,
    ::testing::Values(NumberCase{0, "zero"}, NumberCase{1, "one"}, NumberCase{13, "thirteen"},
                      NumberCase{19, "nineteen"}, NumberCase{20, "twenty"}, NumberCase{40, "forty"},
                      NumberCase{42, "forty two"}, NumberCase{100, "one hundred"},
                      NumberCase{105, "one hundred five"}, NumberCase{112, "one hundred twelve"},
                      NumberCase{120, "one hundred twenty"},
                      NumberCase{199, "one hundred ninety nine"},
                      NumberCase{320, "three hundred twenty"},
                      NumberCase{999, "nine hundred ninety nine"}, NumberCase{1000, "1000"},
                      NumberCase{-3, "-3"}));

// One panel state with its full sentence. The name becomes part of the test's name through the
// generator at the end of the table, so GoogleTest needs it to be unique and free of spaces and
// punctuation.
struct StateCase {
    const char* name;
    SpokenStateInput state;
    const char* said;
};

class SpokenStateTest : public ::testing::TestWithParam<StateCase> {};

TEST_P(SpokenStateTest, SaysTempoBeatsClicksAndMode) {
    EXPECT_EQ(spokenState(GetParam().state), GetParam().said);
}

// The sentence runs tempo, beats, clicks, mode, with "beat" and "click" in the singular for 1.
// Targets are spoken only while they matter: the bar trainer's when it is on, and the trainer's
// during either leg. The finished row has a target of 100 set and still leaves it out. The ready
// row sets no phase, so it relies on the default one. Designated initializers must keep the order
// in which the members are declared.
INSTANTIATE_TEST_SUITE_P(
    Modes, SpokenStateTest,
    ::testing::Values(
        StateCase{"Stopped",
                  {.tempo = 100, .beats = 1, .clicksPerBeat = 1, .mode = ClickMode::Off},
                  "one hundred beats per minute, one beat, one click per beat, stopped"},
        StateCase{"Playing",
                  {.tempo = 120, .beats = 4, .clicksPerBeat = 2, .mode = ClickMode::Play},
                  "one hundred twenty beats per minute, four beats, two clicks per beat, "
                  "playing"},
        StateCase{"PlayingWithTheBarTrainer",
                  {.tempo = 95,
                   .beats = 3,
                   .clicksPerBeat = 10,
                   .mode = ClickMode::Play,
                   .barTrainer = true,
                   .barTrainerTarget = 140},
                  "ninety five beats per minute, three beats, ten clicks per beat, playing, "
                  "bar trainer to one hundred forty beats per minute"},
        StateCase{"TrainerReady",
                  {.tempo = 60, .beats = 4, .clicksPerBeat = 1, .mode = ClickMode::Trainer},
                  "sixty beats per minute, four beats, one click per beat, trainer ready"},
        StateCase{"TrainerFirstLeg",
                  {.tempo = 61,
                   .beats = 4,
                   .clicksPerBeat = 1,
                   .mode = ClickMode::Trainer,
                   .trainerPhase = TrainerPhase::FirstLeg,
                   .trainerTarget = 120},
                  "sixty one beats per minute, four beats, one click per beat, trainer "
                  "running, target one hundred twenty beats per minute"},
        StateCase{"TrainerSecondLeg",
                  {.tempo = 118,
                   .beats = 2,
                   .clicksPerBeat = 3,
                   .mode = ClickMode::Trainer,
                   .trainerPhase = TrainerPhase::SecondLeg,
                   .trainerTarget = 100},
                  "one hundred eighteen beats per minute, two beats, three clicks per beat, "
                  "trainer running, target one hundred beats per minute"},
        StateCase{"TrainerFinished",
                  {.tempo = 100,
                   .beats = 4,
                   .clicksPerBeat = 1,
                   .mode = ClickMode::Trainer,
                   .trainerPhase = TrainerPhase::Finished,
                   .trainerTarget = 100},
                  "one hundred beats per minute, four beats, one click per beat, trainer "
                  "finished"},
        StateCase{"Tone",
                  {.tempo = 320, .beats = 7, .clicksPerBeat = 1, .mode = ClickMode::Tone},
                  "three hundred twenty beats per minute, seven beats, one click per beat, "
                  "tuning tone A four forty"}),
    [](const ::testing::TestParamInfo<StateCase>& param) { return std::string(param.param.name); });

// The phrase is the same one that opens the full sentence, here with no beats, clicks or mode
// after it.
TEST(SpokenTempoTest, SaysTheTempoAlone) {
    EXPECT_EQ(spokenTempo(40), "forty beats per minute");
}

} // namespace
} // namespace orvalin
