// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orvalin {

/// Colour values as font descriptions give them: 0x00BBGGRR for a colour of its own, 0x800000nn
/// for the desktop's colour number nn (window text, button face, ...), or one of the two
/// markers below.
namespace font_color {
inline constexpr std::uint32_t kNone = 0x1FFFFFFF;
inline constexpr std::uint32_t kDefault = 0x20000000;
inline constexpr std::uint32_t kSystemFlag = 0x80000000;

inline bool isSystem(std::uint32_t color) {
    return (color & 0xFF000000) == kSystemFlag;
}
/// The desktop colour number of a system colour.
inline int systemIndex(std::uint32_t color) {
    return static_cast<int>(color & 0xFF);
}
inline int red(std::uint32_t color) {
    return static_cast<int>(color & 0xFF);
}
inline int green(std::uint32_t color) {
    return static_cast<int>((color >> 8) & 0xFF);
}
inline int blue(std::uint32_t color) {
    return static_cast<int>((color >> 16) & 0xFF);
}
} // namespace font_color

/// A font as a font description gives it.
struct FontDescription {
    static constexpr int kMaxPointSize = 1638;

    std::string name; ///< UTF-8; empty when the description names none
    int pointSize = 0;
    std::uint32_t color = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;

    bool operator==(const FontDescription&) const = default;
};

/// Reads a font description: four parts separated by a comma and one further character
/// (normally a blank): the name between two framing characters, the size in points, the
/// style words (Bold, Italic, Underline, Strikeout) joined by "|" between two framing
/// characters, and the colour between two framing characters, for example
///     "Arial", 10, [Bold|Italic], [clRed]
/// Framing characters are not examined. The size and a numeric colour are decimal, or
/// hexadecimal after "$"; a colour may also be a name such as clRed or clWindowText.
/// Absent when the description does not follow this form, or its size is not 1 to 1638 points.
std::optional<FontDescription> parseFontDescription(std::string_view description);

/// The colour value of a colour name (clBlack, clRed, clBtnFace, ...), compared without regard
/// to case; absent for an unknown name.
std::optional<std::uint32_t> colorFromName(std::string_view name);

} // namespace orvalin
