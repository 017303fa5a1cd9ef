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
    virtual void close_output_device() = 0;

    /// Sets the tempo counter VrCounter1 to `value`; its change rule updates the tempo.
    virtual void set_tempo_counter(std::uint32_t value) = 0;

    /// The current tempo (MetronomeState::tempo), as the tempo counter's rule left it.
    virtual std::uint32_t tempo() const = 0;

    /// Puts the beat indicators at the first beat of a measure: lampPhase 0, the lamp shown at
    /// frame 0; with 2 or more beats per measure the beat number shown at frame 0 and the big
    /// digit at 1, otherwise blinkPhase false and the big digit on its single segment.
    virtual void reset_beat_indicators() = 0;

    /// Lets the event loop handle every pending event (notifications of the closed stream are
    /// dropped meanwhile). Any handler may run inside it, a mode change included.
    virtual void process_pending_messages() = 0;

    /// Opens the output device.
    virtual void open_output_device() = 0;

    /// nextBeat := 1 with 2 or more beats per measure, else 0; then PrimeBeatQueue with 3
    /// passes, rebuilding the working waves (makewfirst) before each pass.
    virtual void prime_beat_queue() = 0;

    /// Shows a trainer value on its counter (VrCounter2 to VrCounter5 for Start, Target, Final,
    /// Minutes). If the counter's change handler calls TempoTrainer::set_value with the same
    /// value, that call does nothing.
    virtual void show_trainer_value(TrainerValue which, std::uint32_t value) = 0;
};

} // namespace orvalin
