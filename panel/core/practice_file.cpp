// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/core/practice_file.h"

#include "base/file_io.h"
#include "panel/core/practice_keys.h"
#include "settings/core/ini_document.h"

#include <optional>

namespace orvalin {
namespace {

// Keeps the practice settings, window place and own sound choice in one ini section. load() reads
// the bytes and hands them to parse(), and save() writes back what serialize() builds. What load()
// finds decides whether save() may write at all. The sound choice read from the file is carried
// along and written again by save().
constexpr std::string_view kSection = "practice";
constexpr std::size_t kMaxFileBytes = std::size_t{64} * 1024; // the file holds a few short lines

} // namespace

PracticeFile PracticeFile::load(const std::string& folder) {
    const FileContents contents = readWholeFile(fileInFolder(folder, kFileName), kMaxFileBytes);
    PracticeFile file;
    // Defaults stay in place here, and blocking the save keeps them from replacing content that
    // could not be read.
    if (contents.status == FileContents::Status::Unreadable) {
        file.mayOverwrite_ = false;
        file.readError_ = contents.error;
    } else if (contents.status == FileContents::Status::Read) {
        file = parse(contents.bytes);
    }
    // Set last, because parse() returns a fresh object that would wipe a path set earlier.
    file.path_ = fileInFolder(folder, kFileName);
    return file;
}

PracticeFile PracticeFile::parse(std::string_view bytes) {
    PracticeFile file;
    const IniDocument ini = IniDocument::parse(bytes);
    const auto value = [&](std::string_view key) { return ini.value(kSection, key); };
    file.settings_ = practice_keys::read(value);
    const auto left = practice_keys::readNumber(value("window.left"));
    const auto top = practice_keys::readNumber(value("window.top"));
    // One coordinate without the other is dropped.
    if (left && top)
        file.windowPlace_ = WindowPlace{*left, *top};
    // A missing key or any number but 1 means off.
    file.ownSounds_.use = practice_keys::readNumber(value("sound.own")) == 1;
    file.ownSounds_.accent = value("sound.accent").value_or("");
    file.ownSounds_.click = value("sound.click").value_or("");
    return file;
}

std::string PracticeFile::serialize(const PracticeSettings& settings,
                                    const std::optional<WindowPlace>& place,
                                    const OwnSoundChoice& ownSounds) {
    IniDocument ini;
    for (const IniEntry& entry : practice_keys::write(settings))
        ini.setValue(kSection, entry.key, entry.value);
    // If any part differs from the default, all three keys are written, so chosen sounds are
    // remembered even while switched off.
    if (ownSounds != OwnSoundChoice{}) {
        ini.setValue(kSection, "sound.own", ownSounds.use ? "1" : "0");
        ini.setValue(kSection, "sound.accent", ownSounds.accent);
        ini.setValue(kSection, "sound.click", ownSounds.click);
    }
    if (place) {
        ini.setValue(kSection, "window.left", std::to_string(place->left));
        ini.setValue(kSection, "window.top", std::to_string(place->top));
    }
    return ini.serialize();
}

bool PracticeFile::save(const PracticeSettings& settings, const std::optional<WindowPlace>& place,
                        std::error_code& error) const {
    // A result of parse() has no path and ends here too, with `error` untouched.
    if (!mayOverwrite_ || path_.empty())
        return false;
    return writeFileAtomically(path_, serialize(settings, place, ownSounds_), ExistingFile::Replace,
                               error);
}

} // namespace orvalin
