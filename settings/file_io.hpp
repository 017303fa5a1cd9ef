#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace orvalin {

/// What reading a whole file gave.
struct FileContents {
    enum class Status {
        Read,
        Missing,    ///< no file of that name
        Unreadable, ///< a folder, a device, no permission, an error, or larger than allowed
    };
    Status status = Status::Missing;
    std::string bytes;
};

/// Reads a whole regular file of at most maxBytes bytes. Never blocks on a pipe or device and
/// never holds more than maxBytes of it in memory.
FileContents readWholeFile(const std::string& path, std::size_t maxBytes);

/// Replaces a file's contents so that a crash at any moment leaves either the old or the new
/// file: the bytes go to a temporary file in the same folder, are flushed to the disk, and the
/// temporary file is renamed over the old one. A new file gets the usual permissions (the
/// umask applies); a replaced one keeps its own. Returns false, leaving the old file and no
/// temporary file behind, when any step fails.
bool writeFileAtomically(const std::string& path, std::string_view bytes);

} // namespace orvalin
