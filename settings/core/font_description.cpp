// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/core/font_description.h"

#include "base/utf8.h"
#include "base/windows1252.h"
#include "settings/core/whole_number.h"

#include <array>
#include <limits>
#include <utility>

namespace orvalin {
namespace {

// The description is read by character positions counted from 1, as it was designed:
// each part is cut out between fixed offsets from the commas.
class Positions {
  public:
    // Decoded to code points first, so that an offset counts characters: an accented letter in a
    // font name takes one position, not the two or more bytes of its UTF-8 form.
    explicit Positions(std::string_view text) : chars_(utf8ToCodePoints(text)) {}

    // Position of the first comma, 0 when there is none.
    std::size_t firstComma() const {
        const auto at = chars_.find(U',');
        return at == std::u32string::npos ? 0 : at + 1;
    }
    // Characters from position first to position last; empty when last < first.
    std::string copy(std::size_t first, std::size_t last) const {
        // Rejects a bad range before the subtraction below, whose unsigned result would otherwise
        // wrap. A last position beyond the end is cut back to the end.
        if (first < 1 || last < first || first > chars_.size()) {
            return {};
        }
        last = std::min(last, chars_.size());
        return codePointsToUtf8(std::u32string_view(chars_).substr(first - 1, last - first + 1));
    }
    // Deletes positions 1 to last.
    void dropThrough(std::size_t last) { chars_.erase(0, std::min(last, chars_.size())); }
    std::size_t length() const { return chars_.size(); }

  private:
    // The text not yet read; position 1 moves forward with each dropThrough.
    std::u32string chars_;
};

// Names are tried before numbers. The range spans both signed and unsigned 32-bit values, so a
// colour written as a negative number keeps its bit pattern: -2147483640 becomes 0x80000008, the
// value of clWindowText.
std::optional<std::uint32_t> parseColor(std::string_view text) {
    if (const auto named = colorFromName(text)) {
        return named;
    }
    const auto number = parseWholeNumber(text);
    if (!number || *number < std::numeric_limits<std::int32_t>::min() ||
        *number > std::numeric_limits<std::uint32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(*number);
}

} // namespace

// Reads from the left, cutting each part off through its comma, so every part is measured from
// position 1 again. With the header's example the first comma is at 8 and copy(2, 6) gives Arial;
// the rest starts with a blank, its comma is at 4 and copy(2, 3) gives 10. The steps depend on
// this order.
std::optional<FontDescription> parseFontDescription(std::string_view description) {
    FontDescription font;
    Positions s(description);

    auto c = s.firstComma();
    // Skips the opening framing character and stops before the closing one. The test on c keeps c
    // - 2 from wrapping when there is no comma (c is 0) or the comma comes first.
    font.name = c >= 2 ? s.copy(2, c - 2) : std::string();
    s.dropThrough(c);

    c = s.firstComma();
    const auto size = parseWholeNumber(c >= 1 ? s.copy(2, c - 1) : std::string());
    // Checked before the cast, so a number too large for an int is refused, not cut down to a
    // plausible size.
    if (!size || *size < 1 || *size > FontDescription::kMaxPointSize) {
        return std::nullopt;
    }
    font.pointSize = static_cast<int>(*size);
    s.dropThrough(c);

    c = s.firstComma();
    // The leading "|" lets the first style be found like the later ones: Bold|Italic becomes
    // |Bold|Italic. Starting at 3 skips the blank and the opening framing character.
    const std::string styles = "|" + (c >= 2 ? s.copy(3, c - 2) : std::string());
    s.dropThrough(c);

    // No comma closes the last part, so it runs to one character before the end: " [clRed]" has
    // length 8 and copy(3, 7) gives clRed.
    const auto color = parseColor(s.length() >= 1 ? s.copy(3, s.length() - 1) : std::string());
    if (!color) {
        return std::nullopt;
    }
    font.color = *color;

    // Case-sensitive searches, so "bold" is not a style.
    font.bold = styles.find("|Bold") != std::string::npos;
    // Each style is looked up on its own, so their order does not matter and unknown words are
    // passed over.
    font.italic = styles.find("|Italic") != std::string::npos;
    font.underline = styles.find("|Underline") != std::string::npos;
    font.strikeOut = styles.find("|Strikeout") != std::string::npos;
    return font;
}

std::optional<std::uint32_t> colorFromName(std::string_view name) {
    using font_color::kSystemFlag;
    // Plain colours are written 0x00BBGGRR, which is why clRed is 0x0000FF and clBlue 0xFF0000.
    // The numbers beside kSystemFlag are the ones roleOfSystemColor maps to palette roles; a new
    // one without a case there takes the window text colour.
    static constexpr auto kNames = std::to_array<std::pair<std::string_view, std::uint32_t>>({
        {"clBlack", 0x000000},
        {"clMaroon", 0x000080},
        {"clGreen", 0x008000},
        {"clOlive", 0x008080},
        {"clNavy", 0x800000},
        {"clPurple", 0x800080},
        {"clTeal", 0x808000},
        {"clGray", 0x808080},
        {"clSilver", 0xC0C0C0},
        {"clRed", 0x0000FF},
        {"clLime", 0x00FF00},
        {"clYellow", 0x00FFFF},
        {"clBlue", 0xFF0000},
        {"clFuchsia", 0xFF00FF},
        {"clAqua", 0xFFFF00},
        {"clLtGray", 0xC0C0C0},
        {"clDkGray", 0x808080},
        {"clWhite", 0xFFFFFF},
        {"clMoneyGreen", 0xC0DCC0},
        {"clSkyBlue", 0xF0CAA6},
        {"clCream", 0xF0FBFF},
        {"clMedGray", 0xA4A0A0},
        {"clNone", font_color::kNone},
        {"clDefault", font_color::kDefault},
        {"clScrollBar", kSystemFlag | 0},
        {"clBackground", kSystemFlag | 1},
        {"clActiveCaption", kSystemFlag | 2},
        {"clInactiveCaption", kSystemFlag | 3},
        {"clMenu", kSystemFlag | 4},
        {"clWindow", kSystemFlag | 5},
        {"clWindowFrame", kSystemFlag | 6},
        {"clMenuText", kSystemFlag | 7},
        {"clWindowText", kSystemFlag | 8},
        {"clCaptionText", kSystemFlag | 9},
        {"clActiveBorder", kSystemFlag | 10},
        {"clInactiveBorder", kSystemFlag | 11},
        {"clAppWorkSpace", kSystemFlag | 12},
        {"clHighlight", kSystemFlag | 13},
        {"clHighlightText", kSystemFlag | 14},
        {"clBtnFace", kSystemFlag | 15},
        {"clBtnShadow", kSystemFlag | 16},
        {"clGrayText", kSystemFlag | 17},
        {"clBtnText", kSystemFlag | 18},
        {"clInactiveCaptionText", kSystemFlag | 19},
        {"clBtnHighlight", kSystemFlag | 20},
        {"cl3DDkShadow", kSystemFlag | 21},
        {"cl3DLight", kSystemFlag | 22},
        {"clInfoText", kSystemFlag | 23},
        {"clInfoBk", kSystemFlag | 24},
        {"clHotLight", kSystemFlag | 26},
        {"clGradientActiveCaption", kSystemFlag | 27},
        {"clGradientInactiveCaption", kSystemFlag | 28},
        {"clMenuHighlight", kSystemFlag | 29},
        {"clMenuBar", kSystemFlag | 30},
    });
    // Ignores case, unlike the style words, so CLRED finds clRed. Some names share a value, such
    // as clGray and clDkGray, so a value does not lead back to a single name.
    for (const auto& [known, value] : kNames) {
        if (windows1252EqualNoCase(known, name)) {
            return value;
        }
    }
    return std::nullopt;
}

} // namespace orvalin
