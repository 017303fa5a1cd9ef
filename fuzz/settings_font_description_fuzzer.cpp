// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary text to the font description reader; a description it accepts must give a
// size in range.
#include "settings/core/font_description.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const auto font = orvalin::parseFontDescription(text)) {
        if (font->pointSize < 1 || font->pointSize > orvalin::FontDescription::kMaxPointSize) {
            std::abort();
        }
    }
    return 0;
}
