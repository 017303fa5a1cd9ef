// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace orvalin {

/// A word cut to its beat must keep at least this many samples (100 ms, about the shortest
/// spoken syllable) ...
inline constexpr std::size_t kShortestCutWord = 4410;
/// ... and at least this share of itself in percent: a number cut before its middle loses its
/// vowel and can be heard as another number.
inline constexpr std::size_t kShortestCutWordPercent = 50;
/// A cut word fades out over its last 10 ms instead of stopping with a click of its own.
inline constexpr std::size_t kWordFadeSamples = 441;

/// Says `word` over the beat buffer `beat` (16-bit little-endian mono), from the beat's first
/// sample, adding the two and saturating. A word longer than the beat is cut at the beat's end
/// with a short fade, so the next beat is never late and never overlapped, or left out when
/// too little of it would remain. Returns the number of the word's samples mixed: 0 when it was
/// left out.
std::size_t mixWord(std::span<std::uint8_t> beat, std::span<const std::int16_t> word);

} // namespace orvalin
