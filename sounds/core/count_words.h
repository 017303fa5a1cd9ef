// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/metronome_state.h"
#include "sounds/core/word_stream.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace orvalin {

/// The words "one" to "seven" in the program's format (44.1 kHz, mono, 16-bit), each beginning
/// with its first audible sample so that, mixed from a beat's first sample, it is heard on the
/// beat. An empty word is not said.
struct CountWords {
    std::array<std::vector<std::int16_t>, kMaxBeatsPerMeasure> words;

    /// The word for `number` (1 for "one"); empty for a number out of range or not made.
    std::span<const std::int16_t> word(int number) const;
    bool empty() const;
};

/// Reads the word maker's output (sounds/core/word_stream.h). Converts each word to the
/// program's format, cuts its leading silence and brings the loudest word to half of full scale.
/// Returns nothing for a stream that is damaged, cut short, longer than kMaxWordStreamBytes, of
/// an unusable rate or without a sound; words beyond seven are ignored.
std::optional<CountWords> readCountWords(std::span<const std::uint8_t> stream);

} // namespace orvalin
