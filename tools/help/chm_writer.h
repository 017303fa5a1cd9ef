// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace orvalin::help {

/// One file stored in a compiled help archive, named by its path inside the archive ("/x.html").
struct ChmEntry {
    std::string path;
    std::vector<std::uint8_t> bytes;
};

/// Builds a Compiled HTML Help (ITSF version 3) archive with every file in the uncompressed
/// content section and a single directory listing chunk. Throws std::runtime_error when the
/// entries do not fit in that chunk.
std::vector<std::uint8_t> buildChmArchive(std::vector<ChmEntry> entries);

} // namespace orvalin::help
