// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/program_files.h"

#include "base/file_io.h"
#include "base/run_guarded.h"
#include "panel/main_panel/main_panel_stored_props.h"
#include "settings/nice_settings.h"
#include "tutor/core/seed_files.h"

namespace orvalin {

// Prepares the data folder in two stages linked by ready_ and prepared_. Loading the panel
// settings sets ready_ as its last guarded step, so an error earlier on leaves it false.
// prepareDataFolder then does nothing.
void ProgramFiles::loadMainPanelSettings(NiceSettings* mainPanelSettings) {
    runGuarded("setting up the tutor window", [&] {
        dataFolder_ = DataFolder::named(environment_);
        dataFolder_.create();
        if (mainPanelSettings != nullptr) {
            mainPanelSettings->setIniFile(dataFolder_.file(kMainPanelSettingsFile));
            mainPanelSettings->loadSettings();
        }
        ready_ = true;
    });
}

void ProgramFiles::prepareDataFolder() {
    if (!ready_ || prepared_)
        return;
    // Set before the work begins, so later calls return at once even if this one finds an unnamed
    // folder or fails part-way.
    prepared_ = true;
    if (!dataFolder_.isNamed())
        return;
    extractSeedFiles(dataFolder_.path());
    // Saves interrupted by a crash or a kill may have left temporary files behind.
    removeLeftoverTemporaryFiles(dataFolder_.path());
}

} // namespace orvalin
