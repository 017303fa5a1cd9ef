// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "settings/core/profile_settings.h"
#include "settings/qt_property_host.h"

#include <QObject>
#include <span>
#include <string_view>

namespace orvalin {

/// A window's settings object, "NiceSettings1": keeps the listed component.property paths of
/// the window's named children in the window's section (its object name) of an INI file.
/// Created as a child of the window; the window names the file, loads once during start-up
/// and saves once while it is destroyed (before its children go).
class NiceSettings : public QObject {
    Q_OBJECT

  public:
    NiceSettings(QObject& window, std::span<const std::string_view> storedProps);

    const std::vector<std::string>& storedProps() const { return settings_.storedProps(); }
    const std::string& iniFile() const { return settings_.iniFile(); }
    void setIniFile(std::string path) { settings_.setIniFile(std::move(path)); }

    /// See ProfileSettings::loadSettings.
    void loadSettings() { settings_.loadSettings(); }
    /// See ProfileSettings::saveSettings.
    bool saveSettings() const { return settings_.saveSettings(); }
    bool saveSettings(std::error_code& error) const { return settings_.saveSettings(error); }

  private:
    QtPropertyHost host_;
    ProfileSettings settings_;
};

} // namespace orvalin
