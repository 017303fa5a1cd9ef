// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "panel/core/trainer_values.h"

#include <cstdint>

namespace orvalin {

/// What the tempo trainer asks of the main window. The window implements it with its widgets,
/// the output device and the playback scheduler; tests implement it with a recorder.
class TrainerHost {
  public:
    virtual ~TrainerHost() = default;

    /// Closes the output device: silence at once, every queued beat buffer dropped.
    virtual void closeOutputDevice() = 0;

    /// Sets the tempo control to `value`; its change rule clamps it and updates the tempo.
    virtual void setTempoCounter(std::uint32_t value) = 0;

    /// The current tempo (MetronomeState::tempo), as the tempo counter's rule left it.
    virtual std::uint32_t tempo() const = 0;

    /// Puts the beat indicators at the first beat of a measure: lampPhase 0, the lamp shown at
    /// frame 0; with 2 or more beats per measure the beat number shown at frame 0 and the big
    /// digit at 1, otherwise blinkPhase false and the big digit on its single segment.
    virtual void resetBeatIndicators() = 0;

    /// Lets the event loop handle every pending event (notifications of the closed stream are
    /// dropped meanwhile). Any handler may run inside it, a mode change included.
    virtual void processPendingMessages() = 0;

    /// Opens the output device.
    virtual void openOutputDevice() = 0;

    /// Starts the beat count at the first beat of a measure and fills the output queue with
    /// three passes, rebuilding the working waves before each pass.
    virtual void primeBeatQueue() = 0;

    /// Shows a trainer value on its control. If the control's change handler calls
    /// TempoTrainer::setValue with the same value, that call does nothing.
    virtual void showTrainerValue(TrainerValue which, std::uint32_t value) = 0;
};

} // namespace orvalin
