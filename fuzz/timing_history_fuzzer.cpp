// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the reader of the timing history, and checks that every run it
// reads is written as a line that reads back to the same line.
#include "timing/core/history_file.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    for (const auto& run : orvalin::HistoryFile::parse(bytes)) {
        const std::string line = orvalin::HistoryFile::line(run);
        const auto again = orvalin::HistoryFile::parse(line);
        if (again.size() != 1 || orvalin::HistoryFile::line(again[0]) != line) {
            std::abort();
        }
    }
    return 0;
}
