// SPDX-License-Identifier: GPL-3.0-or-later
#include "riff_image.h"

#include <string_view>

namespace orvalin::soundbank {
namespace {

void put(std::vector<std::uint8_t>& out, std::string_view tag) {
    for (char c : tag)
        out.push_back(static_cast<std::uint8_t>(c));
}

// Low byte first, as RIFF requires; bits above the lower 16 are dropped. 44100 is 0xAC44 and goes
// out as 44 AC.
void put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>(v >> 8 & 0xFF));
}

// The low half goes first, which keeps all four bytes little-endian: 88200 (0x00015888) becomes 88
// 58 01 00.
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

} // namespace

std::vector<std::uint8_t> riffImage(const std::vector<std::int16_t>& samples, bool extendedFormat) {
    const std::uint32_t formatBytes = extendedFormat ? 18 : 16;
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(8 + 4 + 8 + formatBytes + 8 + dataBytes);
    put(out, "RIFF");
    // Counts everything after this field, so it is the file length minus 8. With 100 samples and
    // the short format record: 4 + 8 + 16 + 8 + 200 = 236, in a file of 244 bytes.
    put32(out, 4 + 8 + formatBytes + 8 + dataBytes);
    put(out, "WAVE");
    put(out, "fmt ");
    put32(out, formatBytes);
    put16(out, 1);     // PCM
    put16(out, 1);     // mono
    put32(out, 44100); // samples per second
    put32(out, 88200); // bytes per second
    put16(out, 2);     // block alignment
    put16(out, 16);    // bits per sample
    if (extendedFormat)
        put16(out, 0); // extra size
    put(out, "data");
    put32(out, dataBytes);
    // The cast keeps the two's complement bits, so -2 is stored as FE FF.
    for (std::int16_t s : samples)
        put16(out, static_cast<std::uint16_t>(s));
    return out;
}

} // namespace orvalin::soundbank
