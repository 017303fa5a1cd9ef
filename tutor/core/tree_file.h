// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <system_error>

namespace orvalin {

class MessageTree;

/// Outcome of `loadMessageSet`.
enum class LoadStatus {
    Loaded,
    CannotOpen, ///< missing, a directory, unreadable: the tree is untouched
    BadHeader,  ///< not a message tree file: the tree is untouched
    BadNodes,   ///< damaged node data: the tree is left exactly as it was before the load
};

/// Reads a message tree file (data.dat or a *.qms set) into `tree`. On success the tree is
/// replaced (a reset and a structure change are reported), every stored selection is dropped
/// and, when the tree has a category, the "Add message to" caption names the first category
/// and the first message of the first category is selected and focused. On any failure nothing
/// changes, so the active list built on the old tree stays valid.
LoadStatus loadMessageSet(MessageTree& tree, const std::filesystem::path& file);

/// Writes `tree` to `file` atomically (temporary file in the same folder, flushed, renamed).
/// Used for "Export set". Returns false, leaving any old file intact, when it cannot be written.
/// On failure `error` says why.
bool saveMessageSet(const MessageTree& tree, const std::filesystem::path& file,
                    std::error_code& error);

/// Writes `tree` to the tree file `file` (data.dat) like `saveMessageSet`, but never destroys a
/// file there that is not a readable message tree (for example one that failed to load at
/// start-up): such a file is first renamed beside it to "<name>.unreadable" (or
/// "<name>.unreadable-2", "-3", ... when taken). Returns false, writing nothing, when that
/// rename fails or the new file cannot be written. The tutor window calls this at exit and
/// after "Export set".
/// A symbolic link named `file` stays a link: the file it leads to is the one kept and
/// replaced. On failure `error` says why.
bool saveTreeFile(const MessageTree& tree, const std::filesystem::path& file,
                  std::error_code& error);

/// The same without the reason.
inline bool saveMessageSet(const MessageTree& tree, const std::filesystem::path& file) {
    std::error_code ignored;
    return saveMessageSet(tree, file, ignored);
}
inline bool saveTreeFile(const MessageTree& tree, const std::filesystem::path& file) {
    std::error_code ignored;
    return saveTreeFile(tree, file, ignored);
}

} // namespace orvalin
