// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/utf8.h"
#include "base/windows1252.h"

#include <gtest/gtest.h>

namespace orvalin {
namespace {

// Checks the conversions between UTF-8 and Windows-1252 or UTF-16, and the comparison that ignores
// case. Tables of pairs are run in both directions, so each entry also proves the round trip.
// Broken or unmappable input has its own tests, because there the way back is lost.
struct CodePageCase {
    std::string bytes; // Windows-1252
    std::string utf8;
};

TEST(Windows1252, ConvertsBothWaysIncludingTheHighControlRange) {
    // The five bytes without a character in the code page become the control characters of the
    // same number, 0x81 becoming U+0081, so they too survive the round trip.
    const CodePageCase cases[] = {
        {"Label24", "Label24"},
        {"\x80", "\xE2\x82\xAC"},           // euro sign
        {"\xE9t\xE9", "\xC3\xA9t\xC3\xA9"}, // été
        {"\x93quoted\x94", "\xE2\x80\x9Cquoted\xE2\x80\x9D"},
        {"\x81\x8D\x8F\x90\x9D", "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D"}, // undefined bytes
        {"\xFF", "\xC3\xBF"},
    };
    for (const auto& [bytes, utf8] : cases) {
        EXPECT_EQ(windows1252ToUtf8(bytes), utf8) << bytes;
        EXPECT_EQ(utf8ToWindows1252(utf8), bytes) << utf8;
    }
}

TEST(Windows1252, CharactersOutsideTheCodePageAndBrokenUtf8BecomeQuestionMarks) {
    // A whole character that does not fit gives one question mark however many bytes it has, while
    // broken input gives one for each byte: two for C0 AF, three for ED A0 80.
    EXPECT_EQ(utf8ToWindows1252("\xE6\x97\xA5"), "?");       // a CJK character
    EXPECT_EQ(utf8ToWindows1252("\xF0\x9F\x8E\xB5x"), "?x"); // outside the BMP
    EXPECT_EQ(utf8ToWindows1252("a\xC3"), "a?");             // cut-off sequence
    EXPECT_EQ(utf8ToWindows1252("\xC0\xAF"), "??");          // overlong form
    EXPECT_EQ(utf8ToWindows1252("\xED\xA0\x80"), "???");     // surrogate
}

TEST(Windows1252, ComparesWithoutRegardToCase) {
    EXPECT_TRUE(windows1252EqualNoCase("VrCounter1.Value", "vrcounter1.value"));
    EXPECT_TRUE(windows1252EqualNoCase("\xC9t\xC9", "\xE9T\xE9")); // ÉTÉ / étÉ
    // These pairs lie 0x10 and 0x60 apart, not 0x20 as in ASCII.
    EXPECT_TRUE(windows1252EqualNoCase("\x8A\x9F", "\x9A\xFF"));   // Š Ÿ / š ÿ
    // These two do lie 0x20 apart, like É and é, so a rule that merely shifts by 0x20 would
    // wrongly call them equal.
    EXPECT_FALSE(windows1252EqualNoCase("\xD7", "\xF7"));          // × is not ÷
    EXPECT_FALSE(windows1252EqualNoCase("form1", "form1 "));
}

struct Utf16Case {
    std::string utf8;
    std::u16string utf16;
};

TEST(Utf16, ConvertsBothWaysWithSurrogatePairsBeyondTheBasicPlane) {
    // The note is U+1F3B5. Less 0x10000 that is 0xF3B5, whose upper ten bits 0x3C give 0xD83C and
    // whose lower ten bits 0x3B5 give 0xDFB5.
    const Utf16Case cases[] = {
        {"", u""},
        {"Stretch", u"Stretch"},
        {"\xC3\xA9\xE2\x82\xAC", u"\u00E9\u20AC"},                  // é€
        {"\xF0\x9F\x8E\xB5", {char16_t{0xD83C}, char16_t{0xDFB5}}}, // a musical note
        {"\xF4\x8F\xBF\xBF", {char16_t{0xDBFF}, char16_t{0xDFFF}}}, // the last character
    };
    for (const auto& [utf8, utf16] : cases) {
        EXPECT_EQ(utf8ToUtf16(utf8), utf16) << utf8;
        EXPECT_EQ(utf16ToUtf8(utf16), utf8) << utf8;
    }
}

TEST(Utf16, BrokenInputBecomesReplacementCharacters) {
    EXPECT_EQ(utf8ToUtf16("a\xC3"), u"a\uFFFD");                   // cut-off sequence
    EXPECT_EQ(utf8ToUtf16("\xC0\xAF"), u"\uFFFD\uFFFD");           // overlong form
    EXPECT_EQ(utf8ToUtf16("\xED\xA0\x80"), u"\uFFFD\uFFFD\uFFFD"); // encoded surrogate
    // Each lone half is replaced by itself: the x after a stray low half is kept, and two high
    // halves in a row give two replacement characters.
    const std::pair<std::u16string, std::string> unpaired[] = {
        {{char16_t{0xD83C}}, "\xEF\xBF\xBD"},
        {{char16_t{0xDFB5}, u'x'}, "\xEF\xBF\xBDx"},
        {{char16_t{0xD83C}, char16_t{0xD83C}}, "\xEF\xBF\xBD\xEF\xBF\xBD"},
    };
    for (const auto& [utf16, utf8] : unpaired) {
        EXPECT_EQ(utf16ToUtf8(utf16), utf8) << utf8;
    }
}

} // namespace
} // namespace orvalin
