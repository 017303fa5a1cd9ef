// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/data_folder.h"

namespace orvalin {

class NiceSettings;

/// The program's own file work, in the order start-up needs it. First the data folder is named
/// and made and the main panel's settings are loaded from it, which the panel's first picture
/// needs; later, before any window reads the folder, the seed files that are missing (the help
/// file among them) are written and temporary files left by interrupted saves are removed.
/// The windows are given the folder; none of them does this work itself.
class ProgramFiles {
  public:
    explicit ProgramFiles(AppDataEnvironment environment = AppDataEnvironment::ofProcess())
        : environment_(std::move(environment)) {}

    /// Names and makes the data folder, then loads `mainPanelSettings` (when given) from it.
    /// An error ends these steps where it arose, with one line on stderr; the folder is then
    /// not ready and start-up goes on.
    void loadMainPanelSettings(NiceSettings* mainPanelSettings);

    /// Writes the seed files that are missing and removes leftover temporary files; once, and
    /// only in a ready folder.
    void prepareDataFolder();

    /// The first steps ran to their end.
    bool ready() const { return ready_; }
    const DataFolder& dataFolder() const { return dataFolder_; }

  private:
    AppDataEnvironment environment_;
    DataFolder dataFolder_;
    bool ready_ = false;
    bool prepared_ = false;
};

} // namespace orvalin
