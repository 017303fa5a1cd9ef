// SPDX-License-Identifier: GPL-3.0-or-later
#include "tutor/core/tree_file.h"

#include "base/file_io.h"
#include "tutor/core/message_tree.h"
#include "tutor/core/tree_stream.h"

#include <string>
#include <system_error>

namespace orvalin {

namespace {

// Far beyond any real message tree; keeps a hostile or mistaken file from claiming memory.
constexpr std::size_t kMaxTreeFileBytes = 64u << 20;

// The span borrows the string's bytes, so `text` must outlive every use of it.
std::span<const std::uint8_t> bytesOf(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// The file exists but is not a message tree this program can load.
bool holdsUnreadableFile(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::exists(std::filesystem::symlink_status(file, error)))
        return false;
    // Any read failure counts as unreadable, as does content that fails a full trial parse; the
    // parsed result is thrown away.
    const FileContents contents = readWholeFile(file, kMaxTreeFileBytes);
    return contents.status != FileContents::Status::Read ||
           readTreeStream(bytesOf(contents.bytes)).status != TreeReadStatus::Ok;
}

// Renames `file` to the first free name, so copies kept earlier survive: data.dat becomes
// data.dat.unreadable, the next one data.dat.unreadable-2, up to -1000. A failed rename ends the
// search and leaves its reason in `error`.
bool keepBeside(const std::filesystem::path& file, std::error_code& error) {
    for (int attempt = 1; attempt <= 1000; ++attempt) {
        std::filesystem::path kept = file;
        kept += attempt == 1 ? ".unreadable" : ".unreadable-" + std::to_string(attempt);
        std::error_code ignored;
        if (std::filesystem::exists(std::filesystem::symlink_status(kept, ignored)))
            continue;
        std::filesystem::rename(file, kept, error);
        return !error;
    }
    // All 1000 names are taken and no rename was tried, so the reason has to be set here.
    error = std::make_error_code(std::errc::file_exists);
    return false;
}

} // namespace

// The tree changes only after the whole file has parsed; each failure returns earlier and leaves
// the current nodes as they were.
LoadStatus loadMessageSet(MessageTree& tree, const std::filesystem::path& file) {
    const FileContents contents = readWholeFile(file, kMaxTreeFileBytes);
    if (contents.status != FileContents::Status::Read)
        return LoadStatus::CannotOpen;
    TreeReadResult result = readTreeStream(bytesOf(contents.bytes));
    switch (result.status) {
    case TreeReadStatus::BadHeader:
        return LoadStatus::BadHeader;
    case TreeReadStatus::BadNodes:
        return LoadStatus::BadNodes;
    case TreeReadStatus::Ok:
        break;
    }
    tree.adoptLoadedNodes(std::move(result.root));
    return LoadStatus::Loaded;
}

bool saveMessageSet(const MessageTree& tree, const std::filesystem::path& file,
                    std::error_code& error) {
    return writeFileAtomically(file, writeTreeStream(tree), ExistingFile::Replace, error);
}

bool saveTreeFile(const MessageTree& tree, const std::filesystem::path& file,
                  std::error_code& error) {
    error.clear();
    // Through a link, the file kept aside and the file replaced are the link's target.
    const std::filesystem::path target = followLinks(file, error);
    if (error)
        return false;
    // The move has to come before the save, which replaces an existing file. If the move fails,
    // nothing is written; a missing or loadable file goes straight to the save.
    if (holdsUnreadableFile(target) && !keepBeside(target, error))
        return false;
    return saveMessageSet(tree, target, error);
}

} // namespace orvalin
