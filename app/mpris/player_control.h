// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "panel/core/click_mode.h"
#include "panel/core/volume.h"

#include <functional>
#include <string>

namespace orvalin {

/// What the desktop's player controls can see of the panel at one moment.
struct PanelSnapshot {
    ClickMode mode = ClickMode::Off;
    bool trainerRunning = false; ///< a trainer run was started and not stopped since
    int tempo = 100;
    int beatsPerMeasure = 1;
    int subdivision = 1;
    int volumeStep = kStartVolumeStep; ///< 0..kMaxVolumeStep
    bool outputAvailable = true;       ///< false while the sound server is away
    std::string setlistEntry;          ///< the current setlist entry's name; empty for none
    bool setlistHasNext = false;       ///< the setlist has an entry Next would recall
    bool setlistHasPrevious = false;   ///< ... and one Previous would recall
};

/// The small part of the main panel that media keys, pedals and the desktop's player controls
/// reach. Every command goes through the panel's own handlers, so it does exactly what the
/// panel's control would do.
class PlayerControl {
  public:
    virtual ~PlayerControl() = default;

    virtual PanelSnapshot snapshot() const = 0;
    /// What Space does on the panel.
    virtual void toggleClick() = 0;
    virtual void setMode(ClickMode mode) = 0;
    /// Sets the volume step (0..40) as the volume control does.
    virtual void setVolumeStep(int step) = 0;
    /// Recalls the setlist's next (previous) entry, when there is one.
    virtual void nextEntry() = 0;
    virtual void previousEntry() = 0;
    /// Shows the main panel and brings it to the front.
    virtual void raise() = 0;
    /// `handler` runs after anything in the snapshot may have changed.
    virtual void setChangeHandler(std::function<void()> handler) = 0;
};

} // namespace orvalin
