// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/own_click_sounds.h"

#include "engine/audio_format.h"
#include "engine/beat_length.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace orvalin {
namespace {

// Builds a WAVE file in memory by appending to one byte vector: clickImage() writes a 44-byte
// header field by field, then the samples, then silence. The order of the calls is the file's
// layout, so they must stay in sequence.
void put(std::vector<std::uint8_t>& image, std::string_view tag) {
    image.insert(image.end(), tag.begin(), tag.end());
}

void putLittleEndian(std::vector<std::uint8_t>& image, std::uint32_t value, int bytes) {
    // Lowest byte first, whatever the host's byte order: 44100 (0xAC44) in 4 bytes becomes 44 AC
    // 00 00.
    for (int i = 0; i < bytes; ++i)
        image.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

} // namespace

std::vector<std::uint8_t> clickImage(std::span<const std::int16_t> samples) {
    const std::size_t longestBeat = static_cast<std::size_t>(beatBytesForTempo(kMinTempo));
    // A sound longer than the slowest tempo's beat keeps its full length.
    const std::size_t dataBytes = std::max(samples.size() * kBytesPerSample, longestBeat);
    std::vector<std::uint8_t> image;
    image.reserve(44 + dataBytes);
    put(image, "RIFF");
    // The RIFF size leaves out the 8 bytes up to its own end: 44 - 8 = 36.
    putLittleEndian(image, static_cast<std::uint32_t>(36 + dataBytes), 4);
    put(image, "WAVEfmt ");
    putLittleEndian(image, 16, 4);
    putLittleEndian(image, 1, 2); // PCM
    putLittleEndian(image, kChannels, 2);
    putLittleEndian(image, kSampleRate, 4);
    putLittleEndian(image, kSampleRate * kChannels * kBytesPerSample, 4);
    putLittleEndian(image, kChannels * kBytesPerSample, 2);
    putLittleEndian(image, 8 * kBytesPerSample, 2);
    put(image, "data");
    putLittleEndian(image, static_cast<std::uint32_t>(dataBytes), 4);
    for (const std::int16_t sample : samples)
        putLittleEndian(image, static_cast<std::uint16_t>(sample), 2);
    image.resize(44 + dataBytes, 0);
    return image;
}

} // namespace orvalin
