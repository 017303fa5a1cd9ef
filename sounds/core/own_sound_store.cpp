// SPDX-License-Identifier: GPL-3.0-or-later
#include "sounds/core/own_sound_store.h"

#include "base/file_io.h"
#include "base/windows1252.h"

#include <algorithm>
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

// The copy's name: the original's, as the settings file can hold and read it back (it is
// Windows-1252 and trims blanks and quotes): every character it cannot hold, every byte that
// is not UTF-8 and every control character becomes "_", blanks and quotes at the ends go, and
// a hidden file's copy is visible.
std::string keptName(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    std::string name =
        utf8ToWindows1252(slash == std::string::npos ? path : path.substr(slash + 1));
    for (char& c : name)
        if (c == '?' || static_cast<unsigned char>(c) < 0x20)
            c = '_';
    const std::size_t first = name.find_first_not_of(" \"'");
    const std::size_t last = name.find_last_not_of(" \"'");
    name = first == std::string::npos ? std::string() : name.substr(first, last - first + 1);
    if (name.empty() || name.front() == '.')
        name = "sound" + name;
    return windows1252ToUtf8(name);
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

    const std::string name = keptName(sourcePath);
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
