// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the reader of the word maker's stream, and checks that the words it
// reads are no longer than the longest word and, said over a beat at the fastest tempo, never
// reach past the beat.
#include "panel/core/word_mix.h"
#include "sounds/core/count_words.h"

#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto words = orvalin::readCountWords(std::span(data, size));
    if (!words)
        return 0;
    std::vector<std::uint8_t> beat(16538, 0); // one beat at 320 BPM
    for (int number = 1; number <= orvalin::kMaxBeatsPerMeasure; ++number) {
        const auto word = words->word(number);
        if (word.size() > 3U * 44100 || orvalin::mixWord(beat, word) > beat.size() / 2)
            std::abort();
    }
    return 0;
}
