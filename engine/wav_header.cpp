// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/wav_header.h"

#include "engine/audio_format.h"

#include <cstring>

namespace orvalin {
namespace {

// Walks the chunks of an in-memory RIFF WAVE image to find the sample format and where the samples
// lie, and tests that format against the program's own. Numbers are assembled byte by byte, so
// neither alignment nor host byte order matters. The small readers check no bounds: parseWavHeader
// has to prove the bytes exist before calling them. A format chunk must come before the data
// chunk, which ends the walk.
std::uint32_t readU32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::uint16_t readU16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

bool tagIs(const std::uint8_t* p, const char* tag) {
    return std::memcmp(p, tag, 4) == 0;
}

} // namespace

std::optional<WavLayout> parseWavHeader(std::span<const std::uint8_t> image) {
    constexpr std::size_t kRiffHeader = 12;
    constexpr std::size_t kChunkHeader = 8;
    if (image.size() < kRiffHeader || !tagIs(image.data(), "RIFF") ||
        !tagIs(image.data() + 8, "WAVE"))
        return std::nullopt;

    WavLayout layout;
    bool haveFormat = false;
    std::size_t pos = kRiffHeader;
    // Every step moves forward by at least the chunk header, so the walk ends.
    while (image.size() - pos >= kChunkHeader) {
        const std::uint8_t* chunk = image.data() + pos;
        const std::size_t size = readU32(chunk + 4);
        const std::size_t bodyStart = pos + kChunkHeader;
        const std::size_t available = image.size() - bodyStart;
        if (tagIs(chunk, "fmt ")) {
            // The fields read below end at byte 16 of the body; extra bytes of a longer chunk are
            // skipped.
            if (size < 16 || size > available)
                return std::nullopt;
            const std::uint8_t* f = image.data() + bodyStart;
            layout.formatTag = readU16(f);
            layout.channels = readU16(f + 2);
            layout.sampleRate = readU32(f + 4);
            layout.byteRate = readU32(f + 8);
            layout.blockAlign = readU16(f + 12);
            layout.bitsPerSample = readU16(f + 14);
            haveFormat = true;
        } else if (tagIs(chunk, "data")) {
            if (!haveFormat)
                return std::nullopt;
            layout.dataOffset = bodyStart;
            layout.dataBytes = size < available ? size : available;
            return layout;
        }
        // Tested before the addition below, so bodyStart + size can neither wrap nor pass the end
        // of the image.
        if (size > available)
            return std::nullopt;
        // Chunks are padded to an even length.
        pos = bodyStart + size + (size & 1U);
        // Reached when an odd-sized last chunk lacks its pad byte: pos is then one past the end,
        // and the unsigned subtraction in the loop condition would wrap to a huge value.
        if (pos > image.size())
            return std::nullopt;
    }
    return std::nullopt;
}

bool isProgramFormat(const WavLayout& layout) {
    return layout.formatTag == 1 && layout.channels == kChannels &&
           layout.sampleRate == static_cast<std::uint32_t>(kSampleRate) &&
           layout.bitsPerSample == 16 && layout.blockAlign == kBytesPerSample;
}

} // namespace orvalin
