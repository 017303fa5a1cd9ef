// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the INI reader as a settings file, and checks that a rewrite is
// stable: what the writer produces reads back to the same bytes.
#include "settings/core/ini_document.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    auto document = orvalin::IniDocument::parse(bytes);
    for (const char* section : {"Form1", "tutorform"}) {
        for (const auto& entry : document.entries(section)) {
            if (entry.key.empty() || !document.value(section, entry.key)) {
                std::abort();
            }
        }
    }
    document.eraseSection("tutorform");
    document.setValue("tutorform", "label24.caption", bytes.substr(0, 64));
    const auto written = document.serialize();
    if (orvalin::IniDocument::parse(written).serialize() != written) {
        std::abort();
    }
    return 0;
}
