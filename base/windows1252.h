// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace orvalin {

/// Converts Windows-1252 bytes (the code page of the settings files) to UTF-8. Every byte
/// maps to one character; the five bytes the code page leaves undefined map to the C1
/// control character of the same number, as Windows does, so they survive a round trip.
std::string windows1252ToUtf8(std::string_view bytes);

/// Converts UTF-8 text to Windows-1252. A character the code page cannot hold and every
/// malformed UTF-8 sequence become '?', as Windows' best-fit conversion does for unknown ones.
std::string utf8ToWindows1252(std::string_view utf8);

/// Folds one Windows-1252 byte to upper case (ASCII and the code page's accented letters),
/// so that names compare without regard to case.
unsigned char windows1252ToUpper(unsigned char byte);

/// True when two Windows-1252 texts are equal without regard to case.
bool windows1252EqualNoCase(std::string_view a, std::string_view b);

} // namespace orvalin
