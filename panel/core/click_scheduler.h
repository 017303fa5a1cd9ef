// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "panel/core/click_mode.h"
#include "panel/core/practice_plan.h"

#include <cstdint>
#include <deque>

namespace orvalin {

struct MetronomeState;
struct WorkingWaves;
class AudioOut;
class TonePlayer;

/// What the big display's digit shows.
struct BigDigit {
    enum class Kind {
        Blank,      // no segment lit
        Number,     // `number`, the beat in the measure
        LeftBlink,  // the single upper-left segment (one beat per measure)
        RightBlink, // the single upper-right segment
    };
    Kind kind = Kind::Blank;
    int number = 0;

    bool operator==(const BigDigit&) const = default;
};

/// Everything the scheduler shows on the panel and the big display, as it stands.
struct ClickIndicators {
    static constexpr int kToneLabelFrame = 2; ///< the lamp's frame for the reference tone

    int sliderFrame = 0;               ///< the mode slider's picture: the mode's position
    bool soundSetShown = true;         ///< the sound-set picture, hidden in the Trainer mode
    bool trainerCountersShown = false; ///< the trainer's four counters
    bool lampShown = false;
    int lampFrame = 0; ///< 0 and 1 alternate with the beats; kToneLabelFrame in Tone
    bool beatNumberShown = false;
    int beatNumberFrame = 0; ///< the beat in the measure minus 1
    BigDigit bigDigit;

    bool operator==(const ClickIndicators&) const = default;
};

/// What the scheduler asks of the window.
class ClickHost {
  public:
    virtual ~ClickHost() = default;

    /// Shows `indicators`. Called whenever they change, before any pending event may run.
    virtual void showIndicators(const ClickIndicators& indicators) = 0;

    /// Lets the event loop handle every pending event; notifications of a closed stream are
    /// dropped meanwhile. Any handler may run inside it, a mode change included.
    virtual void processPendingMessages() = 0;

    /// Shows `tempo` as the click's tempo: the bar trainer's tempo once its first beat begins to
    /// sound, and the tempo of the start again when Play stops.
    virtual void showTempo(int tempo) = 0;

    /// The session timer ran out and the last bar has finished: the click is to stop as if
    /// the player had switched it off.
    virtual void sessionTimeUp() = 0;
};

/// The click's scheduling: the mode, the beat queue topped up whenever a buffer finishes, and
/// the beat indicators that follow the sound. There is no timer: the output device's consumption
/// of buffers is the clock. Nothing changes inside a running stream: a change closes the device
/// and starts the mode again with setMode().
///
/// The queue holds, beyond the buffer that sounds, kQueueAheadSeconds of beats and at least one
/// beat: enough for the output's own buffer and a busy UI thread. What is decided as beats are
/// queued (the silent-bars plan) would be heard that much later after it changes; with one
/// buffer a beat, a slow beat alone is longer than a bar at one beat a measure. So a change
/// re-plans what is queued and not yet begun (replanQueued): it is heard from the first bar
/// that begins after the change plus the output's own buffering.
///
/// In Play the plan also sets each beat's tempo (the bar trainer): a beat at another tempo than
/// the one before it is cut from waves rebuilt for its tempo, so the new beat length begins
/// exactly with its bar; the host is shown the tempo when that beat begins to sound, and the
/// tempo of the start when Play stops. The metronome state keeps the tempo the host sets.
///
/// When the plan's session timer runs out, nothing more is queued; once the last queued buffer
/// has finished, the host is asked to stop (sessionTimeUp). Every finished beat after the
/// count-in adds its length to the playing time (playedSamples).
class ClickScheduler {
  public:
    /// The sound server's buffer (300 ms) plus 200 ms for the UI thread to be late.
    static constexpr double kQueueAheadSeconds = 0.5;

    /// Every reference must outlive the scheduler.
    ClickScheduler(const MetronomeState& state, WorkingWaves& waves, AudioOut& out,
                   TonePlayer& tone, ClickHost& host);

    ClickScheduler(const ClickScheduler&) = delete;
    ClickScheduler& operator=(const ClickScheduler&) = delete;

    ClickMode mode() const { return mode_; }
    const ClickIndicators& indicators() const { return indicators_; }
    /// Position in the measure (1-based) of the next buffer to queue; 0 with one beat per measure.
    int nextBeat() const { return nextBeat_; }

    /// Tears down whatever ran (device closed, tone stopped, beat indicators hidden) and starts
    /// `mode`: Play rebuilds the working waves, shows the first beat, lets pending events run,
    /// opens the device and fills the queue; Trainer shows its counters and
    /// waits for the trainer's start; Tone starts the reference tone. If the mode changes while
    /// pending events run, this start gives up and leaves the device to the newer one.
    void setMode(ClickMode mode);

    /// One queued buffer has finished, so the next one starts to sound: moves the beat number,
    /// the big digit and the lamp one beat on and tops the queue up (one buffer while the tempo
    /// holds). In the Trainer mode the working waves are rebuilt first, for the tempo the
    /// trainer has reached.
    void bufferPlayed();

    /// The output went away: the beat indicators go dark (nothing is heard), the mode stays.
    void outputLost();

    /// The trainer's start: puts the beat indicators at the first beat of a measure.
    void showFirstBeat();

    /// The trainer's start, after the device has been opened: rebuilds the working waves and
    /// fills the queue from the first beat of a measure.
    void primeTrainerQueue();

    /// The silent-bars plan the output device follows, if any; every start restarts it, so
    /// each start begins with a played bar.
    void setPracticePlan(PracticePlan* plan) { practice_ = plan; }

    /// The plan's settings changed: takes back the queued beats the output has not begun and
    /// queues them again from the same beat and plan position, so the change is heard from
    /// the next bar that has not begun. A bar begun keeps its settings to its end (the plan
    /// latches them at a bar's first beat). Does nothing unless the click plays.
    void replanQueued();

    /// The playing time heard since the scheduler was made, in samples: every finished beat in
    /// Play and the Trainer mode, the count-in left out.
    std::int64_t playedSamples() const { return playedSamples_; }

  private:
    // A buffer queued and not finished, with what stood before it was queued.
    struct QueuedBeat {
        std::int32_t bytes = 0;
        int beat = 0; // nextBeat_ before it
        PracticePlan::Position plan;
        int tempo = 0; // the tempo it was cut for
        bool countIn = false;
        PracticePlan::TimerCount timerAfter; // the session timer once it has been heard
    };

    void restartPractice();
    void resetBeatIndicators();
    void startPlay();
    void fillQueue();
    // The state for the beat about to be queued: in Play at the plan's tempo for it, with the
    // working waves rebuilt when that tempo is new.
    MetronomeState beatState();

    const MetronomeState& state_;
    WorkingWaves& waves_;
    AudioOut& out_;
    TonePlayer& tone_;
    ClickHost& host_;
    PracticePlan* practice_ = nullptr;

    ClickMode mode_ = ClickMode::Off;
    ClickIndicators indicators_;
    int nextBeat_ = 0;
    int lampPhase_ = 0;
    bool blinkPhase_ = false; // which single segment the big digit shows next
    // The buffers queued and not finished, the sounding one first.
    std::deque<QueuedBeat> queued_;
    int startTempo_ = 0; // Play's tempo at its start
    int wavesTempo_ = 0; // the tempo the working waves were last built for in Play
    int shownTempo_ = 0; // the tempo last shown while Play runs
    // Counts mode changes, so that a start that let other handlers run can tell that the
    // mode changed meanwhile and give up instead of playing under a different mode.
    std::uint64_t modeGeneration_ = 0;
    std::int64_t playedSamples_ = 0;
};

} // namespace orvalin
