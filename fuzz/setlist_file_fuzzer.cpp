// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the reader of setlist.ini, and checks that the list it reads is
// written as a file that reads back to the same list.
#include "panel/core/setlist_file.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const orvalin::SetlistFile::Parsed parsed = orvalin::SetlistFile::parse(bytes);
    const orvalin::SetlistFile::Parsed again =
        orvalin::SetlistFile::parse(orvalin::SetlistFile::serialize(parsed.setlist));
    if (again.setlist != parsed.setlist || again.damaged)
        std::abort();
    return 0;
}
