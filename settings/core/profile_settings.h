// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "settings/core/property_host.h"

#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace orvalin {

/// A property path split at its first dot. A path without a dot, or one that starts with a
/// dot, names the window itself (an empty component).
struct PropertyPath {
    std::string component;
    std::string property;

    static PropertyPath split(std::string_view path);
};

/// A window's settings object: the property paths it stores and the INI file they go to, in
/// the window's own section. The file is read once at start-up (loadSettings) and written once
/// at exit (saveSettings); nothing is read or written before the file is named.
class ProfileSettings {
  public:
    /// Settings files larger than this are not read (and therefore never overwritten).
    static constexpr std::size_t kMaxFileBytes = std::size_t{16} << 20;

    ProfileSettings(PropertyHost& host, std::span<const std::string_view> storedProps);

    const std::vector<std::string>& storedProps() const { return storedProps_; }
    const std::string& iniFile() const { return iniFile_; }
    void setIniFile(std::string path) { iniFile_ = std::move(path); }

    /// Applies every key of the window's section, in file order, whether the list names it or
    /// not. A key naming no component, a missing or empty value, a property that does not
    /// exist and a text that does not convert are skipped; the other keys are applied.
    void loadSettings();

    /// Rewrites the window's section with the listed properties' current values, in list
    /// order, keeping the file's other sections. Entries naming no component or no storable
    /// property are left out. Returns whether the file was written; an existing file that
    /// cannot be read is left alone. When writing was attempted and failed, `error` says why;
    /// it stays clear when there was nothing to write (no file named, nothing listed).
    bool saveSettings(std::error_code& error) const;
    bool saveSettings() const {
        std::error_code ignored;
        return saveSettings(ignored);
    }

  private:
    PropertyHost& host_;
    std::vector<std::string> storedProps_;
    std::string iniFile_;
};

} // namespace orvalin
