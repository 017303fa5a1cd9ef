// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>

namespace orvalin {

/// The message tree's file in the data folder, read at the tutor's creation, written at its end.
inline constexpr std::string_view kMessageTreeFileName = "data.dat";

/// One file the program carries inside itself and writes into the data folder when missing.
struct SeedFile {
    std::string_view name;
    std::span<const std::uint8_t> bytes;
};

/// The stored files in their stored order: "orvalin.chm" (the help file), "example1.qms" (an
/// example message set) and "data.dat" (the initial message tree).
std::span<const SeedFile> seedFiles();

/// Writes each stored file that does not yet exist in `folder`, in stored order, creating the
/// folder (and its parents) first. An existing file of that name, whatever its content, is
/// never replaced. A file that cannot be written is skipped silently; the others are still
/// tried. Each file is written atomically, so an interrupted start leaves no partial file.
void extractSeedFiles(const std::filesystem::path& folder);

} // namespace orvalin
