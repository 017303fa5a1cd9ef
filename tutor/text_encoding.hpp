#pragma once

#include <string>
#include <string_view>

namespace orvalin {

/// UTF-8 to UTF-16; each malformed byte sequence becomes U+FFFD.
std::u16string utf8ToUtf16(std::string_view text);

/// UTF-16 to UTF-8; an unpaired surrogate becomes U+FFFD.
std::string utf16ToUtf8(std::u16string_view text);

/// Windows-1252 bytes to UTF-8. The five bytes the code page leaves undefined map to the C1
/// controls of the same value, so every byte string survives a round trip.
std::string cp1252ToUtf8(std::string_view bytes);

/// UTF-8 to Windows-1252 bytes; a character the code page lacks becomes '?'.
std::string utf8ToCp1252(std::string_view text);

} // namespace orvalin
