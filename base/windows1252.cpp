// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/windows1252.h"

#include "base/utf8.h"

#include <array>

namespace orvalin {
namespace {

// Characters of bytes 0x80 to 0x9F; the rest of the code page equals Unicode.
constexpr std::array<char32_t, 32> kHighControlRange = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char32_t toCodePoint(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F) {
        return kHighControlRange[byte - 0x80];
    }
    return byte;
}

// U+0080 to U+009F must not pass straight through, because most of those bytes stand for other
// characters. The table search settles them: U+0081 is found and gives 0x81, while U+0080 is
// absent and gives "?".
char fromCodePoint(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
        return static_cast<char>(c);
    }
    for (std::size_t i = 0; i < kHighControlRange.size(); ++i) {
        if (kHighControlRange[i] == c) {
            return static_cast<char>(0x80 + i);
        }
    }
    return '?';
}

} // namespace

std::string windows1252ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (const char byte : bytes) {
        appendUtf8(out, toCodePoint(static_cast<unsigned char>(byte)));
    }
    return out;
}

// A malformed byte arrives here as U+FFFD, which the code page lacks, so it also ends up as "?".
// Text made by windows1252ToUtf8() comes back byte for byte.
std::string utf8ToWindows1252(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t pos = 0; pos < utf8.size();) {
        out += fromCodePoint(decodeUtf8(utf8, pos));
    }
    return out;
}

unsigned char windows1252ToUpper(unsigned char byte) {
    if (byte >= 'a' && byte <= 'z') {
        return static_cast<unsigned char>(byte - 0x20);
    }
    // à..þ except the division sign; š, œ, ž and ÿ have their capitals elsewhere.
    if (byte >= 0xE0 && byte <= 0xFE && byte != 0xF7) {
        // 0xE9 (é) becomes 0xC9 (É). 0xFF has to stay out of this range, as subtracting 0x20 would
        // turn ÿ into ß.
        return static_cast<unsigned char>(byte - 0x20);
    }
    switch (byte) {
    case 0x9A:
        return 0x8A;
    case 0x9C:
        return 0x8C;
    case 0x9E:
        return 0x8E;
    case 0xFF:
        return 0x9F;
    default:
        // Bytes without a capital in the code page, such as 0xDF (ß), come back unchanged.
        return byte;
    }
}

// Comparing sizes first is enough because a character is one byte and keeps that length as a
// capital; ß therefore never equals "SS".
bool windows1252EqualNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (windows1252ToUpper(static_cast<unsigned char>(a[i])) !=
            windows1252ToUpper(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

} // namespace orvalin
