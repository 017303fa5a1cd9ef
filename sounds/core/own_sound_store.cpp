// SPDX-License-Identifier: GPL-3.0-or-later
#include "sounds/core/own_sound_store.h"

#include "base/file_io.h"

#include <cerrno>
#include <sys/stat.h>

namespace orvalin {
namespace {

// "click.wav" with number 3 is "click (3).wav"; number 1 is the name itself.
std::string numberedName(std::string_view name, int number) {
    if (number == 1)
        return std::string(name);
    const std::size_t dot = name.rfind('.');
    const std::size_t stemEnd = dot == std::string_view::npos || dot == 0 ? name.size() : dot;
    return std::string(name.substr(0, stemEnd)) + " (" + std::to_string(number) + ")" +
           std::string(name.substr(stemEnd));
}

std::string baseName(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool makeFolder(const std::string& folder, std::error_code& error) {
    if (::mkdir(folder.c_str(), 0777) == 0 || errno == EEXIST)
        return true;
    error = std::error_code(errno, std::generic_category());
    return false;
}

// Enough numbers for any real collection; past them the copy fails instead of looping on.
constexpr int kMostNumbers = 1000;

} // namespace

bool OwnSoundStore::isPlainFileName(std::string_view name) {
    return !name.empty() && name.front() != '.' && name.find('/') == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

OwnSoundStore::Added OwnSoundStore::add(const std::string& sourcePath) const {
    Added added;
    std::string bytes;
    added.result = decodeSoundFile(sourcePath, bytes);
    if (added.result.problem != SoundFileProblem::None)
        return added;

    std::string name = baseName(sourcePath);
    if (!isPlainFileName(name))
        name = "sound" + name; // a hidden file's copy stays visible
    std::error_code error;
    if (makeFolder(folder_, error)) {
        for (int number = 1; number <= kMostNumbers; ++number) {
            const std::string candidate = numberedName(name, number);
            const std::string path = folder_ + "/" + candidate;
            const FileContents kept = readWholeFile(path, bytes.size());
            if (kept.status == FileContents::Status::Read && kept.bytes == bytes) {
                added.fileName = candidate;
                return added;
            }
            if (kept.status == FileContents::Status::Missing &&
                writeFileAtomically(path, bytes, ExistingFile::Keep, error)) {
                added.fileName = candidate;
                return added;
            }
            if (kept.status == FileContents::Status::Missing && error != std::errc::file_exists)
                break;
            error.clear();
        }
        if (!error)
            error = std::make_error_code(std::errc::file_exists);
    }
    added.result = {SoundFileProblem::NotKept, error, {}};
    return added;
}

SoundFileResult OwnSoundStore::load(std::string_view fileName) const {
    if (!isPlainFileName(fileName))
        return {SoundFileProblem::Unreadable,
                std::make_error_code(std::errc::no_such_file_or_directory),
                {}};
    return decodeSoundFile(folder_ + "/" + std::string(fileName));
}

} // namespace orvalin
