#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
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

/// What writeFileAtomically does when a file of that name already exists.
enum class ExistingFile {
    Replace, ///< the new bytes replace it; it keeps its permissions
    Keep,    ///< it stays as it is and the write fails (a file another writer created
             ///< meanwhile survives too)
};

/// Writes a file so that a crash at any moment leaves either the old or the complete new
/// file: the bytes go to a temporary file in the same folder, are flushed to the disk, and the
/// temporary file is renamed over the old one (with ExistingFile::Keep, linked in only if no
/// file of that name exists). A new file gets the usual permissions (the umask applies); a
/// replaced one keeps its own. Returns false, leaving the old file and no temporary file
/// behind, when any step fails.
bool writeFileAtomically(const std::string& path, std::string_view bytes,
                         ExistingFile existing = ExistingFile::Replace);

/// The same for binary data.
inline bool writeFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes,
                                ExistingFile existing = ExistingFile::Replace) {
    return writeFileAtomically(
        path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
        existing);
}

} // namespace orvalin
