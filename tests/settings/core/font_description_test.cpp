// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/core/font_description.h"

#include <gtest/gtest.h>

namespace orvalin {
namespace {

// Builds the expected result. Each of the letters B, I, U and S in styles switches on one style,
// in any order, and the size and colour are taken as they are.
FontDescription font(std::string name, int size, std::uint32_t color,
                     std::string_view styles = "") {
    FontDescription font{std::move(name), size, color};
    font.bold = styles.find('B') != std::string_view::npos;
    font.italic = styles.find('I') != std::string_view::npos;
    font.underline = styles.find('U') != std::string_view::npos;
    font.strikeOut = styles.find('S') != std::string_view::npos;
    return font;
}

TEST(FontDescription, ReadsDescriptionsThatFollowTheForm) {
    // Red sits in the lowest byte and blue in the third, the reverse of the usual RGB notation.
    constexpr std::uint32_t kRed = 0x0000FF;
    // Style names must match in case, so [bold|ITALIC] sets nothing yet is no error, while
    // clwindowtext is found in any case. Numbers may be decimal or, after a $, hexadecimal: $C is
    // size 12. The colour -1 wraps to 0xFFFFFFFF.
    const std::pair<std::string, FontDescription> cases[] = {
        {R"("Arial", 10, [Bold|Italic], [clRed])", font("Arial", 10, kRed, "BI")},
        {R"("Arial", 10, [], [clRed])", font("Arial", 10, kRed)},
        {R"('Courier New', 12, [Bold|Italic|Underline|Strikeout], [clBlack])",
         font("Courier New", 12, 0, "BIUS")},
        {R"("Arial", 10, [Strikeout|Bold], [clRed])", font("Arial", 10, kRed, "BS")},
        {R"("Arial", 10, [bold|ITALIC], [clRed])", font("Arial", 10, kRed)},
        {R"("Arial", $C, [], [$000000FF])", font("Arial", 12, kRed)},
        {R"("Arial",  9, [], [255])", font("Arial", 9, kRed)},
        {R"("Arial", 10, [], [$FFFFFFFF])", font("Arial", 10, 0xFFFFFFFF)},
        {R"("Arial", 10, [], [-1])", font("Arial", 10, 0xFFFFFFFF)},
        {R"("Arial", 10, [], [clwindowtext])", font("Arial", 10, 0x80000008)},
        {R"("Arial", 10, [], [clDefault])", font("Arial", 10, font_color::kDefault)},
        {R"("", 10, [], [clRed])", font("", 10, kRed)},
        {R"("Arial", 10, [clRed])", font("Arial", 10, kRed)}, // no style part: no styles
        {"\xC2\xAB"
         "Caf\xC3\xA9"
         "\xC2\xBB, 11, \xE2\x80\xB9"
         "Bold\xE2\x80\xBA, "
         "\xE2\x80\xB9"
         "clNavy\xE2\x80\xBA",
         font("Caf\xC3\xA9", 11, 0x800000, "B")}, // framing characters of any kind
    };
    for (const auto& [description, expected] : cases) {
        EXPECT_EQ(parseFontDescription(description), expected) << description;
    }
}

TEST(FontDescription, RefusesDescriptionsThatDoNotFollowTheForm) {
    // Some of these lie just past a limit: size 0, size 1639, and the colour 4294967296, which is
    // one more than 32 bits can hold. Others differ by little from an accepted text, such as the
    // blank after 10 or a colour without its frame.
    const char* cases[] = {
        "",
        "Label25",
        R"("Arial")",
        R"("Arial", 10)",
        R"("Arial", ten, [], [clRed])",
        R"("Arial", 10 , [], [clRed])",
        R"("Arial",10,[],[clRed])", // the character after each comma is missing
        R"("Arial", 0, [], [clRed])",
        R"("Arial", -8, [], [clRed])",
        R"("Arial", 1639, [], [clRed])",
        R"("Arial", 99999999999999999999, [], [clRed])",
        R"("Arial", 10, [], [clRedd])",
        R"("Arial", 10, [], [])",
        R"("Arial", 10, [], [4294967296])",
        R"("Arial", 10, [], clRed)",
        ",,,",
    };
    for (const char* description : cases) {
        EXPECT_EQ(parseFontDescription(description), std::nullopt) << description;
    }
}

TEST(FontDescription, KnowsTheColourNames) {
    EXPECT_EQ(colorFromName("clBlue"), 0xFF0000u);
    EXPECT_EQ(colorFromName("CLMONEYGREEN"), 0xC0DCC0u);
    // The high bit marks a desktop colour, whose actual value comes from the palette, as opposed
    // to a fixed one.
    EXPECT_EQ(colorFromName("clBtnFace"), 0x8000000Fu);
    EXPECT_EQ(colorFromName("clNone"), font_color::kNone);
    // The cl prefix is part of the name.
    EXPECT_EQ(colorFromName("Red"), std::nullopt);
}

} // namespace
} // namespace orvalin
