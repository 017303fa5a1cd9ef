// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/wav_header.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace orvalin {
namespace {

std::vector<std::uint8_t> bytes(const std::string& s) {
    return {s.begin(), s.end()};
}

// Builds the little-endian byte order RIFF uses whatever the host's own order: 44100 is 0xAC44, so
// the result is 44 AC 00 00.
std::string u32(std::uint32_t v) {
    return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8 & 0xFF),
            static_cast<char>(v >> 16 & 0xFF), static_cast<char>(v >> 24)};
}

// Format body of 16 bytes: PCM, one channel, 44100 Hz, 88200 bytes per second, 2 bytes per frame,
// 16 bits. The explicit lengths keep the embedded zero bytes, at which a plain literal would end.
const std::string kFormat = std::string("\x01\x00\x01\x00", 4) + u32(44100) + u32(88200) +
                            std::string("\x02\x00\x10\x00", 4);

TEST(WavHeader, FindsTheSamplesBehindOtherChunks) {
    // A "LIST" chunk of odd length (padded) sits between the format and the samples.
    const auto image = bytes("RIFF" + u32(0) + "WAVE" + "fmt " + u32(16) + kFormat + "LIST" +
                             u32(3) + std::string("abc\0", 4) + "data" + u32(4) + "wxyz");
    const auto layout = parseWavHeader(image);
    ASSERT_TRUE(layout);
    EXPECT_TRUE(isProgramFormat(*layout));
    // 12 bytes of RIFF header, 24 of format chunk, 12 of padded LIST chunk and 8 of data chunk
    // header make 56. Without the pad byte the result would be 55.
    EXPECT_EQ(layout->dataOffset, 56U);
    EXPECT_EQ(layout->dataBytes, 4U);
}

TEST(WavHeader, ClipsADataChunkLongerThanTheImage) {
    // The chunk declares 1000 bytes but only two follow, so the length must come from the image's
    // end.
    const auto image =
        bytes("RIFF" + u32(0) + "WAVE" + "fmt " + u32(16) + kFormat + "data" + u32(1000) + "ab");
    const auto layout = parseWavHeader(image);
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->dataBytes, 2U);
}

TEST(WavHeader, RejectsMalformedImages) {
    // The huge sizes also catch 32-bit wrapping: a format body starts at 20, and 20 + 0xFFFFFFF0
    // would wrap to 4, back inside the image.
    const std::string cases[] = {
        "",
        "RIFF" + u32(0) + "WAVX",
        "RIFX" + u32(0) + "WAVE" + "fmt " + u32(16) + kFormat + "data" + u32(0),
        "RIFF" + u32(0) + "WAVE" + "data" + u32(0), // samples before format
        "RIFF" + u32(0) + "WAVE" + "fmt " + u32(12) + kFormat.substr(0, 12) + "data" + u32(0),
        "RIFF" + u32(0) + "WAVE" + "fmt " + u32(0xFFFFFFF0) + kFormat, // chunk past the end
        "RIFF" + u32(0) + "WAVE" + "fmt " + u32(16) + kFormat,         // no data chunk
        "RIFF" + u32(0) + "WAVE" + "junk" + u32(0xFFFFFFFF) + "x",
    };
    for (const auto& c : cases)
        EXPECT_FALSE(parseWavHeader(bytes(c))) << testing::PrintToString(c);
}

TEST(WavHeader, OtherFormatsAreNotTheProgramFormat) {
    // Well-formed, so parsing succeeds even with an empty data chunk; only the channel count and
    // the rates derived from it differ from kFormat.
    const std::string stereo = std::string("\x01\x00\x02\x00", 4) + u32(44100) + u32(176400) +
                               std::string("\x04\x00\x10\x00", 4);
    const auto layout = parseWavHeader(
        bytes("RIFF" + u32(0) + "WAVE" + "fmt " + u32(16) + stereo + "data" + u32(0)));
    ASSERT_TRUE(layout);
    EXPECT_FALSE(isProgramFormat(*layout));
}

} // namespace
} // namespace orvalin
