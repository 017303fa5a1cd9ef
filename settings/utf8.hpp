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

} // namespace orvalin
