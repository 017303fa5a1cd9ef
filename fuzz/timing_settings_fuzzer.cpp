// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the reader of the listening settings, and checks that what it
// reads is written as a file that reads back to the same settings.
#include "timing/core/timing_settings_file.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const orvalin::TimingSettings settings = orvalin::TimingSettingsFile::parse(bytes);
    if (orvalin::TimingSettingsFile::parse(orvalin::TimingSettingsFile::text(settings)) !=
        settings) {
        std::abort();
    }
    return 0;
}
