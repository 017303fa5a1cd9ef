// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "timing/core/click_grid.h"
#include "timing/core/hit_listener.h"
#include "timing/core/hit_matcher.h"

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
/// Where the recording lies on the click's clock comes first from the sound server's timing
/// reports (setRecordingOrigin). Where the input hears the click itself (speakers), each
/// sounding click is also looked for in the recording, by correlating it with the click's
/// sound from 10 ms before to 100 ms after where the reports put it: where the recent clicks
/// were found then places the recording, the round trip measured while the run goes. Where it does
/// not (headphones), the round trip given by setLatency (a calibration) is used instead, and
/// after a few clicks missed in a row only every eighth click is looked for.
///
/// The recording is listened to from a little after its first sound: a server may begin it
/// with silence of its own and then its sound in the middle of a click, whose sudden start and
/// cut-off attack are no hits.
///
/// The recording is held back until the beats covering it are known and each click's delay
/// has been looked for: a click's bleed can be removed only when it is expected, at the right
/// sample, before the recording reaches it, and a hit is matched only once the clicks on both
/// sides of it are known. So a hit is timed about a beat buffer after it was heard at most.
class ListeningRun final : private OnsetSink {
  public:
    ListeningRun(int sampleRate, TimedHitSink& sink);

    /// The number of a click sound for the bleed canceller: the same samples give the same
    /// number. Allocates on a sound's first sight.
    int clickSound(std::span<const std::int16_t> samples);

    /// `beat` starts to sound; `sound` is its clickSound number, or -1 when it plays nothing.
    /// Beats come in order, the first being the run's first.
    void beatStarted(const PlayedBeat& beat, int sound);

    /// The DAC time of the sound at the recording's first sample, as the sound server's
    /// reports give it. Measured anew as the run goes; the latest one counts.
    void setRecordingOrigin(double dacTime);
    bool hasOrigin() const { return origin_.has_value(); }
    /// `roundTrip`: how much later than the reports say the click reaches the recording, used
    /// while the click is not heard in it; `offset`: how much earlier every hit is taken to be
    /// (the player's own correction). Seconds.
    void setLatency(double roundTrip, double offset);

    /// The next samples of the recording.
    void record(std::span<const std::int16_t> samples);

    /// The click stopped, at `stopDacTime` when known: the recording up to there is heard and
    /// the last hits are timed. What was recorded after the stop is dropped (the click's cut
    /// is no hit).
    void finish(std::optional<double> stopDacTime = std::nullopt);

    const std::vector<GridClick>& grid() const { return grid_; }
    const std::vector<TimedHit>& hits() const { return hits_; }
    /// The loudest sample of the recording so far, 0..32768.
    int peak() const { return peak_; }
    /// Samples recorded so far.
    std::int64_t recorded() const { return recorded_; }
    /// The round trip measured from the clicks heard in the recording, in seconds, once at
    /// least `minimumClicks` recent ones were found; nothing otherwise.
    std::optional<double> measuredRoundTrip(std::size_t minimumClicks = 4) const;

  private:
    struct Waiting {
        int sound;
        double dacStart;
    };

    void onOnset(double position) override;
    void settleWaiting(bool all);
    /// Where the click of `beat` starts in the recording, when it is heard there.
    std::optional<double> findClick(const Waiting& beat);
    void feed(bool all);
    void matchReady(bool all);
    /// The DAC time of the sound at the recording's first sample, the round trip applied.
    double heardOrigin() const;
    /// Whether the recording at `position` is listened to: from a little after its first sound.
    bool listensAt(double position) const;
    double positionOf(double dacTime) const;

    int sampleRate_;
    TimedHitSink& sink_;
    HitListener listener_;
    std::unordered_map<std::uint64_t, int> sounds_; // by a hash of their samples
    std::vector<std::vector<float>> attacks_;       // each sound's first samples
    std::vector<GridClick> grid_;
    std::optional<double> runStart_; // DAC time of the first beat
    double horizon_ = 0.0;           // DAC time up to which every click is known
    std::optional<double> origin_;
    double roundTrip_ = 0.0;
    double offset_ = 0.0;
    std::vector<Waiting> waiting_;      // sounding beats not yet expected by the canceller
    std::vector<double> heardOrigins_;  // the origins the latest clicks found give, oldest first
    int missed_ = 0;                    // clicks looked for in a row and not found (up to a limit)
    int passedOver_ = 0;                // clicks not looked for since the last one that was
    std::vector<std::int16_t> pending_; // recorded, not yet heard
    std::int64_t recorded_ = 0;
    std::optional<std::int64_t> soundStart_; // the recording's first sample that is not silence
    std::int64_t heard_ = 0;                 // samples passed to the listener
    std::vector<double> unmatched_;          // DAC times of hits waiting for their clicks
    std::vector<TimedHit> hits_;
    int peak_ = 0;
};

} // namespace orvalin
