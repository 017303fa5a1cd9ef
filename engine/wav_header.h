// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace orvalin {

/// Where the samples of a RIFF WAVE image are and what format they have.
struct WavLayout {
    std::uint16_t formatTag = 0;
    std::uint16_t channels = 0;
    std::uint32_t sampleRate = 0;
    std::uint32_t byteRate = 0;
    std::uint16_t blockAlign = 0;
    std::uint16_t bitsPerSample = 0;
    std::size_t dataOffset = 0; ///< byte offset of the first sample inside the image
    std::size_t dataBytes = 0;  ///< length of the sample data (clipped to the image)
};

/// Reads the chunk structure of a RIFF WAVE image: finds the "fmt " chunk (16 or more bytes)
/// and the "data" chunk. Returns nothing for anything that is not a well-formed WAVE image;
/// never reads outside `image`.
std::optional<WavLayout> parseWavHeader(std::span<const std::uint8_t> image);

/// True when the layout is the program's audio format (PCM, mono, 44100 Hz, 16 bit).
bool isProgramFormat(const WavLayout& layout);

} // namespace orvalin
