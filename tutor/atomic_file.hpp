#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

namespace orvalin {

/// What to do when the target file already exists.
enum class ExistingFile { Replace, Keep };

/// Writes `bytes` to `file` so that readers see either the old or the complete new content:
/// a temporary file in the same folder is written, flushed to disk and then renamed over the
/// target (or, with ExistingFile::Keep, linked in only if no file of that name exists yet).
/// Returns false, leaving no temporary file behind, when any step fails.
bool writeFileAtomically(const std::filesystem::path& file, std::span<const std::uint8_t> bytes,
                         ExistingFile existing = ExistingFile::Replace);

/// Reads a whole regular file of at most `maxBytes`; nothing for a missing file, a directory,
/// an unreadable or an oversized file.
std::optional<std::vector<std::uint8_t>> readWholeFile(const std::filesystem::path& file,
                                                       std::size_t maxBytes);

} // namespace orvalin
