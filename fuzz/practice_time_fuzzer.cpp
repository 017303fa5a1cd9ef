// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the reader of the daily practice time, and checks that setting a
// day's total reads back as set and leaves every other day's total as it was.
#include "panel/core/practice_time_file.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using orvalin::PracticeTimeFile;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    constexpr std::string_view today = "2026-12-18";
    constexpr std::string_view other = "2026-12-17";
    const std::int64_t before = PracticeTimeFile::totalOn(bytes, today);
    const std::int64_t otherBefore = PracticeTimeFile::totalOn(bytes, other);
    if (before < 0 || before > PracticeTimeFile::kSecondsADay)
        std::abort();
    const std::int64_t total = (before + 61) % (PracticeTimeFile::kSecondsADay + 1);
    const std::string after = PracticeTimeFile::withTotal(bytes, today, total);
    if (PracticeTimeFile::totalOn(after, today) != total ||
        PracticeTimeFile::totalOn(after, other) != otherBefore)
        std::abort();
    return 0;
}
