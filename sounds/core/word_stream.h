// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace orvalin {

/// The word maker (a small program of its own) hands its words to the program as one stream of
/// little-endian numbers: the bytes "OVW1", the sample rate (u32), the number of words (u32),
/// then per word its sample count (u32) and its 16-bit mono samples.
inline constexpr char kWordStreamMagic[4] = {'O', 'V', 'W', '1'};

/// The most the program reads of the word maker's output: seven words of a few seconds each at
/// any rate the maker may use fit well within it.
inline constexpr std::size_t kMaxWordStreamBytes = 4'000'000;

inline void appendWordStreamNumber(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

/// The whole stream for `words` at `sampleRate`.
inline std::vector<std::uint8_t>
encodeWordStream(std::uint32_t sampleRate, const std::vector<std::vector<std::int16_t>>& words) {
    std::vector<std::uint8_t> out(kWordStreamMagic, kWordStreamMagic + 4);
    appendWordStreamNumber(out, sampleRate);
    appendWordStreamNumber(out, static_cast<std::uint32_t>(words.size()));
    for (const auto& word : words) {
        appendWordStreamNumber(out, static_cast<std::uint32_t>(word.size()));
        for (const std::int16_t sample : word) {
            const auto bits = static_cast<std::uint16_t>(sample);
            out.push_back(static_cast<std::uint8_t>(bits & 0xFF));
            out.push_back(static_cast<std::uint8_t>(bits >> 8));
        }
    }
    return out;
}

} // namespace orvalin
