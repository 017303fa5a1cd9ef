// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/core/setlist_file.h"

#include "base/file_io.h"
#include "panel/core/practice_keys.h"
#include "settings/core/ini_document.h"
#include "settings/core/whole_number.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <filesystem>
#include <unistd.h>
#include <utility>
#include <vector>

namespace orvalin {
namespace {

// Turns a Setlist into INI text and back, and loads and saves that text as one file in a given
// folder. load() hands the bytes to parse(), which orders the numbered sections and passes them to
// Setlist::add(); save() writes what serialize() returns. A failed read, or content without an
// entry, sets damaged_, and the next save() then has keepAside() preserve that file before
// anything is written. load() sets path_, and save() returns false while it is empty.
constexpr std::string_view kListSection = "setlist";
constexpr int kMaxAsideCopies = 100;

// The number of an entry section: a whole number from 1 on, nothing for any other name.
std::optional<std::int64_t> entryNumber(const std::string& section) {
    const auto number = parseWholeNumber(section);
    // Zero is turned away because the list section uses it for "no current entry".
    if (!number || *number < 1)
        return std::nullopt;
    return number;
}

// Names in an INI file compare without regard to case.
bool sameName(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        // tolower() is undefined for most negative values, and char may be signed, so non-ASCII
        // bytes need the cast.
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

std::optional<std::string> valueOf(const std::vector<IniEntry>& entries, std::string_view key) {
    for (const IniEntry& entry : entries) {
        if (sameName(entry.key, key))
            return entry.value;
    }
    return std::nullopt;
}

SetlistEntry readEntry(const std::vector<IniEntry>& keys) {
    // A missing or unusable number falls back to the default already in the new entry. Limits are
    // not checked here, as Setlist::add() clamps the settings.
    const auto number = [&](std::string_view key, int fallback) {
        return practice_keys::readNumber(valueOf(keys, key)).value_or(fallback);
    };
    SetlistEntry entry;
    entry.name = valueOf(keys, "name").value_or("");
    SetlistSettings& s = entry.settings;
    s.tempo = number("tempo", s.tempo);
    s.meter = number("meter", s.meter);
    s.tuplet = number("tuplet", s.tuplet);
    s.sound = number("sound", s.sound);
    s.practice = practice_keys::read([&](std::string_view key) { return valueOf(keys, key); });
    return entry;
}

// A name in one pair of matching quotes would lose them when read: it is written in one more.
std::string storedName(const std::string& name) {
    // A lone quote character is both front and back of its name but forms no pair, hence the size
    // check. The name 'Intro', quotes included, is stored as "'Intro'".
    if (name.size() >= 2 && (name.front() == '"' || name.front() == '\'') &&
        name.back() == name.front())
        return '"' + name + '"';
    return name;
}

bool isBlank(std::string_view bytes) {
    return bytes.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

// Links (or, where the file system has no links, copies) `path` to `aside` without replacing
// anything already there.
bool placeAside(const std::string& path, const std::string& aside, std::error_code& error) {
    if (::link(path.c_str(), aside.c_str()) == 0)
        return true;
    // errno is read before another call can change it. A taken name is reported as it is, so that
    // the caller can try the next one; other failures lead to the copy.
    error.assign(errno, std::generic_category());
    if (error == std::errc::file_exists)
        return false;
    error.clear();
    // With copy_options::none an existing target is an error and is not overwritten, just as with
    // link().
    return std::filesystem::copy_file(path, aside, std::filesystem::copy_options::none, error);
}

} // namespace

SetlistFile::Parsed SetlistFile::parse(std::string_view bytes) {
    const IniDocument ini = IniDocument::parse(bytes);
    const std::vector<IniSection> sections = ini.sections();

    struct Numbered {
        std::int64_t number;
        const IniSection* section;
    };
    std::vector<Numbered> numbered;
    std::int64_t currentNumber = 0; // none
    std::optional<WindowPlace> place;
    bool otherContent = false;
    for (const IniSection& section : sections) {
        if (const auto number = entryNumber(section.name))
            numbered.push_back({*number, &section});
        else if (sameName(section.name, kListSection)) {
            // Kept as the number used in the file, since the index is known only once gaps and
            // duplicates are dealt with: with sections 2 and 7 and current 7, the current entry
            // gets index 1.
            currentNumber =
                practice_keys::readNumber(valueOf(section.entries, "current")).value_or(0);
            const auto left = practice_keys::readNumber(valueOf(section.entries, "window.left"));
            const auto top = practice_keys::readNumber(valueOf(section.entries, "window.top"));
            if (left && top)
                place = WindowPlace{*left, *top};
        } else
            otherContent = true;
    }
    // Stable: of two sections with the same number ("1" and "01"), the first in the file.
    std::stable_sort(numbered.begin(), numbered.end(),
                     [](const Numbered& a, const Numbered& b) { return a.number < b.number; });

    Parsed parsed;
    parsed.windowPlace = place;
    std::int64_t lastNumber = 0; // entry numbers start at 1
    for (const Numbered& entry : numbered) {
        // Sorting has put equal numbers side by side, so comparing with the last number taken is
        // enough to drop repeats.
        if (entry.number == lastNumber)
            continue;
        lastNumber = entry.number;
        const auto index = parsed.setlist.add(readEntry(entry.section->entries));
        // add() returns nothing once the list is full, so the sections with the highest numbers
        // are the ones left out.
        if (!index)
            break;
        if (entry.number == currentNumber)
            parsed.setlist.setCurrent(index);
    }
    // An empty list is damage only if something else was there: an unknown section, or non-blank
    // text without any section. A blank file or a lone list section is a valid empty list.
    parsed.damaged =
        parsed.setlist.empty() && (otherContent || (sections.empty() && !isBlank(bytes)));
    return parsed;
}

std::string SetlistFile::serialize(const Setlist& setlist,
                                   const std::optional<WindowPlace>& place) {
    IniDocument ini;
    const auto& entries = setlist.entries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string section = std::to_string(i + 1);
        const SetlistSettings s = entries[i].settings.clamped();
        ini.setValue(section, "name", storedName(entries[i].name));
        ini.setValue(section, "tempo", std::to_string(s.tempo));
        ini.setValue(section, "meter", std::to_string(s.meter));
        ini.setValue(section, "tuplet", std::to_string(s.tuplet));
        ini.setValue(section, "sound", std::to_string(s.sound));
        for (const IniEntry& entry : practice_keys::write(s.practice))
            ini.setValue(section, entry.key, entry.value);
    }
    // Indexes start at 0 and section numbers at 1: index 1 is written as 2, which leaves 0 free
    // for no current entry.
    const std::size_t current = setlist.current() ? *setlist.current() + 1 : 0;
    ini.setValue(kListSection, "current", std::to_string(current));
    if (place) {
        ini.setValue(kListSection, "window.left", std::to_string(place->left));
        ini.setValue(kListSection, "window.top", std::to_string(place->top));
    }
    return ini.serialize();
}

SetlistFile SetlistFile::load(const std::string& folder) {
    SetlistFile file;
    if (folder.empty())
        return file; // no data folder: nothing to read, nowhere to save
    file.path_ = fileInFolder(folder, kFileName);
    const FileContents contents = readWholeFile(file.path_, kMaxFileBytes);
    if (contents.status == FileContents::Status::Missing)
        return file;
    if (contents.status == FileContents::Status::Unreadable) {
        file.damaged_ = true;
        file.damage_ = "too large or unreadable: " + contents.error.message();
        return file;
    }
    Parsed parsed = parse(contents.bytes);
    file.setlist_ = std::move(parsed.setlist);
    file.windowPlace_ = parsed.windowPlace;
    if (parsed.damaged) {
        file.damaged_ = true;
        file.damage_ = "no entry found in it";
    }
    return file;
}

bool SetlistFile::keepAside(std::error_code& error) {
    // The file itself, not a link to it: the save below replaces what a link leads to.
    const std::string original = followLinks(path_, error);
    if (error)
        return false;
    for (int copy = 1; copy <= kMaxAsideCopies; ++copy) {
        std::string aside = path_ + ".damaged";
        if (copy > 1)
            aside += "." + std::to_string(copy);
        // A successful link() leaves error untouched, so the file_exists of an earlier round would
        // otherwise outlive the success.
        error.clear();
        if (placeAside(original, aside, error)) {
            keptAs_ = aside;
            return true;
        }
        // Only a taken name is worth another round: .damaged, then .damaged.2, up to .damaged.100.
        // If all are taken, error still holds file_exists and save() writes nothing.
        if (error != std::errc::file_exists)
            return false;
    }
    return false;
}

bool SetlistFile::save(const Setlist& setlist, std::error_code& error) {
    error.clear();
    if (path_.empty())
        return false;
    if (damaged_) {
        if (!keepAside(error))
            return false;
        // Cleared before the write, so a retry after a failed write does not put a second copy
        // aside.
        damaged_ = false;
    }
    if (!writeFileAtomically(path_, serialize(setlist, windowPlace_), ExistingFile::Replace, error))
        return false;
    // Updated only after the write succeeded, so a failed save leaves setlist() as it was.
    setlist_ = setlist;
    return true;
}

} // namespace orvalin
