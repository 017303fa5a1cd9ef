// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/core/spoken_state.h"

#include <array>
#include <string_view>

namespace orvalin {
namespace {

// Puts the panel's state into words for speech. spokenState() joins tempo, beats, clicks per beat
// and mode with commas; the numbers taken from the input go through numberWords(), by way of
// spokenTempo() or counted(). Nothing is stored between calls, so the result depends on the input
// alone.
constexpr std::array<std::string_view, 20> kOnes{
    "zero",     "one",     "two",     "three",     "four",     "five",    "six",
    "seven",    "eight",   "nine",    "ten",       "eleven",   "twelve",  "thirteen",
    "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
// Indexed by the tens digit; the first two stay empty because numbers below 20 come from kOnes.
constexpr std::array<std::string_view, 10> kTens{"",      "",      "twenty",  "thirty", "forty",
                                                 "fifty", "sixty", "seventy", "eighty", "ninety"};

// "four beats", "one click per beat": the noun in the singular for one.
std::string counted(int count, std::string_view one, std::string_view many) {
    return numberWords(count) + " " + std::string(count == 1 ? one : many);
}

std::string modeWords(const SpokenStateInput& s) {
    switch (s.mode) {
    case ClickMode::Off:
        return "stopped";
    case ClickMode::Play:
        if (s.barTrainer)
            return "playing, bar trainer to " + spokenTempo(s.barTrainerTarget);
        return "playing";
    case ClickMode::Trainer:
        switch (s.trainerPhase) {
        case TrainerPhase::SetUp:
            return "trainer ready";
        case TrainerPhase::FirstLeg:
        case TrainerPhase::SecondLeg:
            return "trainer running, target " + spokenTempo(s.trainerTarget);
        case TrainerPhase::Finished:
            return "trainer finished";
        }
        break;
    case ClickMode::Tone:
        return "tuning tone A four forty";
    }
    // Reached only by a mode or phase value outside the cases above; the sentence then ends
    // without mode words.
    return {};
}

} // namespace

// Works from the left: 342 gives "three hundred" and leaves 42, which adds "forty" and "two".
// Numbers outside 0 to 999, negative ones included, come back as digits, which also keeps the
// table indexes in range.
std::string numberWords(int number) {
    if (number < 0 || number > 999)
        return std::to_string(number);
    if (number < 20)
        return std::string(kOnes[static_cast<std::size_t>(number)]);
    std::string words;
    if (number >= 100) {
        words = std::string(kOnes[static_cast<std::size_t>(number / 100)]) + " hundred";
        number %= 100;
        // Round hundreds end here; 300 would otherwise go on to "three hundred zero".
        if (number == 0)
            return words;
        words += ' ';
    }
    // The rest of 115 is 15, which has a word of its own and must not be split into tens and ones.
    if (number < 20)
        return words + std::string(kOnes[static_cast<std::size_t>(number)]);
    words += kTens[static_cast<std::size_t>(number / 10)];
    if (number % 10 != 0)
        words += " " + std::string(kOnes[static_cast<std::size_t>(number % 10)]);
    return words;
}

std::string spokenTempo(int tempo) {
    return numberWords(tempo) + " beats per minute";
}

std::string spokenState(const SpokenStateInput& state) {
    return spokenTempo(state.tempo) + ", " + counted(state.beats, "beat", "beats") + ", " +
           counted(state.clicksPerBeat, "click per beat", "clicks per beat") + ", " +
           modeWords(state);
}

} // namespace orvalin
