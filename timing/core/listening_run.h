// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "timing/core/click_grid.h"
#include "timing/core/hit_listener.h"
#include "timing/core/hit_matcher.h"
#include "timing/core/onset_detector.h"

#include <cstdint>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

namespace orvalin {

/// Told of each hit as soon as it is timed.
class TimedHitSink {
  public:
    virtual ~TimedHitSink() = default;
    virtual void hitTimed(const TimedHit& hit) = 0;
};

/// One run of listening: from the click's first beat to its stop. It is told the beats as
/// they start to sound and the recording as it comes, both on the click's clock, and times
/// every hit it hears against the clicks of the pattern.
///
/// The recording is held back until the beats covering it are known: a click's bleed can be
/// removed only when it is expected before the recording reaches it, and a hit is matched only
/// once the clicks on both sides of it are known. So a hit is timed about one beat buffer
/// after it was heard at the latest.
///
/// Calibration: with `calibrate` the recording is also searched for the click itself (no
/// bleed removed), and roundTrip() gives how much later than its DAC time the click arrives.
class ListeningRun final : private OnsetSink {
  public:
    ListeningRun(int sampleRate, TimedHitSink& sink, bool calibrate = false);

    /// The number of a click sound for the bleed canceller: the same samples give the same
    /// number. Allocates on a sound's first sight.
    int clickSound(std::span<const std::int16_t> samples);

    /// `beat` starts to sound; `sound` is its clickSound number, or -1 when it plays nothing.
    /// Beats come in order, the first being the run's first.
    void beatStarted(const PlayedBeat& beat, int sound);

    /// The DAC time of the sound at the recording's first sample (the recording's latency
    /// taken off). Measured anew as the run goes; the latest one counts.
    void setRecordingOrigin(double dacTime);
    bool hasOrigin() const { return origin_.has_value(); }

    /// The next samples of the recording.
    void record(std::span<const std::int16_t> samples);

    /// The click stopped: the rest of the recording is heard and the last hits are timed.
    void finish();

    const std::vector<GridClick>& grid() const { return grid_; }
    const std::vector<TimedHit>& hits() const { return hits_; }
    /// The loudest sample of the recording so far, 0..32768.
    int peak() const { return peak_; }
    /// Samples recorded so far.
    std::int64_t recorded() const { return recorded_; }

    /// With `calibrate`: the median delay from a sounding click's DAC time to where it starts
    /// in the recording, in ms, once at least `minimumClicks` clicks were found and agree
    /// within a millisecond or two; nothing otherwise.
    std::optional<double> roundTrip(std::size_t minimumClicks = 4) const;

  private:
    // Onsets of the bleed-free recording (hits), and of the raw recording when calibrating.
    class RawOnsets final : public OnsetSink {
      public:
        void onOnset(double position) override { positions.push_back(position); }
        std::vector<double> positions;
    };

    void onOnset(double position) override;
    void feed(bool all);
    void matchReady(bool all);
    double dacTimeOf(double position) const;

    int sampleRate_;
    TimedHitSink& sink_;
    HitListener listener_;
    std::unordered_map<std::uint64_t, int> sounds_; // by a hash of their samples
    std::vector<GridClick> grid_;
    std::vector<double> soundingClicks_; // DAC times of the sounding clicks, for calibration
    std::optional<double> runStart_;     // DAC time of the first beat
    double horizon_ = 0.0;               // DAC time up to which every click is known
    std::optional<double> origin_;
    struct Unexpected {
        int sound;
        double dacStart;
    };
    std::vector<Unexpected> unexpected_; // sounding beats that came before the origin
    std::vector<std::int16_t> pending_; // recorded, not yet heard
    std::int64_t recorded_ = 0;
    std::int64_t heard_ = 0;          // samples passed to the listener
    std::vector<double> unmatched_;   // DAC times of hits waiting for their clicks
    std::vector<TimedHit> hits_;
    int peak_ = 0;
    bool calibrate_;
    std::optional<OnsetDetector> raw_;
    RawOnsets rawOnsets_;
};

} // namespace orvalin
