// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <system_error>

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
    std::error_code error; ///< why the file is Unreadable
};

/// The full name of the file `name` in `folder` (with or without a trailing "/"); `name` alone
/// when `folder` is empty.
std::string fileInFolder(const std::string& folder, std::string_view name);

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
/// file, and no temporary file: the bytes go to an unnamed file in the same folder (a named
/// temporary one where the file system has no unnamed files), are flushed to the disk, and the
/// file is then put in place by a rename over the old one (with ExistingFile::Keep, linked in
/// only if no file of that name exists). With Replace, a symbolic link at `path` stays as it
/// is and the file it leads to is replaced. A new file gets the usual permissions (the umask
/// applies); a replaced one keeps its own. On failure `error` says why, and the old file stays
/// with no temporary file left behind.
bool writeFileAtomically(const std::string& path, std::string_view bytes, ExistingFile existing,
                         std::error_code& error);

/// The same without the reason.
inline bool writeFileAtomically(const std::string& path, std::string_view bytes,
                                ExistingFile existing = ExistingFile::Replace) {
    std::error_code ignored;
    return writeFileAtomically(path, bytes, existing, ignored);
}

/// The same for binary data.
inline bool writeFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes,
                                ExistingFile existing, std::error_code& error) {
    return writeFileAtomically(
        path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), existing,
        error);
}
inline bool writeFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes,
                                ExistingFile existing = ExistingFile::Replace) {
    std::error_code ignored;
    return writeFileAtomically(path, bytes, existing, ignored);
}

/// The file a symbolic link at `path` finally leads to (relative links resolved from the
/// link's folder), or `path` itself when it is no link. Fails with ELOOP on a chain that does
/// not end.
std::string followLinks(const std::string& path, std::error_code& error);

/// Prints the one line on stderr that tells the user a save failed: the file and the reason.
void reportFailedSave(const std::string& path, const std::error_code& error);

/// Removes the temporary files that saves interrupted by a crash or a kill left in `folder`
/// (".<name>.tmp-<process>-<n>"), except those of a process that is still running and may be
/// saving right now. Returns how many it removed.
std::size_t removeLeftoverTemporaryFiles(const std::string& folder);

} // namespace orvalin
