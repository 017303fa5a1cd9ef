// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the reader of practice.ini, and checks that what it reads is written
// as a file that reads back to the same settings and window place.
#include "panel/core/practice_file.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const orvalin::PracticeFile read = orvalin::PracticeFile::parse(bytes);
    const orvalin::PracticeFile again = orvalin::PracticeFile::parse(
        orvalin::PracticeFile::serialize(read.settings(), read.windowPlace()));
    if (again.settings() != read.settings() || again.windowPlace() != read.windowPlace())
        std::abort();
    return 0;
}
