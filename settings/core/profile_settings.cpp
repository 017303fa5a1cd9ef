// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/core/profile_settings.h"

#include "base/file_io.h"
#include "settings/core/ini_document.h"

namespace orvalin {
namespace {

// Once a non-blank is found, the search from the back finds one too, so the length cannot go
// wrong: " ab " has first 1 and last 2, which gives length 2.
std::string_view trimBlanks(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

} // namespace

// Later dots stay in the property: "Grid.Font.Size" gives component "Grid" and property
// "Font.Size".
PropertyPath PropertyPath::split(std::string_view path) {
    const auto dot = path.find('.');
    if (dot == std::string_view::npos) {
        return {{}, std::string(path)};
    }
    return {std::string(path.substr(0, dot)), std::string(path.substr(dot + 1))};
}

// The paths are copied, so the caller's list need not outlive the call. The host is kept by
// reference and must outlive this object.
ProfileSettings::ProfileSettings(PropertyHost& host, std::span<const std::string_view> storedProps)
    : host_(host), storedProps_(storedProps.begin(), storedProps.end()) {}

void ProfileSettings::loadSettings() {
    if (storedProps_.empty() || iniFile_.empty()) {
        return;
    }
    const auto contents = readWholeFile(iniFile_, kMaxFileBytes);
    if (contents.status != FileContents::Status::Read) {
        return;
    }
    const auto document = IniDocument::parse(contents.bytes);
    for (const IniEntry& entry : document.entries(host_.sectionName())) {
        const auto path = PropertyPath::split(entry.key);
        if (entry.value.empty() || !host_.hasComponent(path.component)) {
            continue;
        }
        // The result is ignored on purpose of the loop: a property that refuses its text keeps its
        // current value, and the next key is still tried.
        host_.writeProperty(path.component, path.property, entry.value);
    }
}

bool ProfileSettings::saveSettings(std::error_code& error) const {
    error.clear();
    const std::string section = host_.sectionName();
    if (storedProps_.empty() || iniFile_.empty() || section.empty()) {
        return false;
    }
    const auto contents = readWholeFile(iniFile_, kMaxFileBytes);
    // A missing file is no obstacle; saving goes on and creates it. An unreadable one stops here,
    // because writing would replace sections that were never read.
    if (contents.status == FileContents::Status::Unreadable) {
        error = contents.error;
        return false;
    }
    auto document = IniDocument::parse(contents.bytes);
    // Erasing first drops keys that are no longer listed. The first setValue() then adds the
    // section again at the end of the file; when no property yields a value, the section stays
    // gone.
    document.eraseSection(section);
    for (const std::string& entry : storedProps_) {
        const auto key = trimBlanks(entry);
        const auto path = PropertyPath::split(key);
        if (key.empty() || !host_.hasComponent(path.component)) {
            continue;
        }
        if (const auto value = host_.readProperty(path.component, path.property)) {
            document.setValue(section, key, *value);
        }
    }
    return writeFileAtomically(iniFile_, document.serialize(), ExistingFile::Replace, error);
}

} // namespace orvalin
