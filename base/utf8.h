// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace orvalin {

/// Decodes the UTF-8 sequence at text[pos] and moves pos past it. A malformed sequence gives
/// U+FFFD and consumes one byte, so decoding always makes progress.
char32_t decodeUtf8(std::string_view text, std::size_t& pos);

/// Appends one character as UTF-8.
void appendUtf8(std::string& out, char32_t c);

/// The characters of a UTF-8 text, for code that counts positions in characters.
std::u32string utf8ToCodePoints(std::string_view text);

/// UTF-8 text from characters.
std::string codePointsToUtf8(std::u32string_view characters);

/// UTF-8 to UTF-16 (characters beyond U+FFFF become surrogate pairs); each malformed byte
/// sequence becomes U+FFFD.
std::u16string utf8ToUtf16(std::string_view text);

/// UTF-16 to UTF-8; an unpaired surrogate becomes U+FFFD.
std::string utf16ToUtf8(std::u16string_view text);

} // namespace orvalin
