// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/audio_out.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace orvalin {

struct MetronomeState;

/// A beat buffer of a run as it starts to sound.
struct BeatReport {
    std::int64_t index = 0;  ///< 0 = the run's first beat
    int barPosition = 1;     ///< 1 = the accent
    bool muted = false;      ///< written as silence
    double dacStart = 0.0;   ///< when its first sample reaches the DAC (stream clock, seconds)
    std::int64_t frames = 0; ///< its length in samples
    int subdivision = 1;     ///< clicks per beat
    int tag = -1;            ///< what the listener returned for it when it was queued
};

/// Who wants to know the beats a run plays.
class BeatListener {
  public:
    virtual ~BeatListener() = default;
    /// A beat buffer was queued; `samples` (valid during the call) are what it plays, empty
    /// when it is silent. Returns a tag the beat's report carries.
    virtual int beatQueued(std::span<const std::int16_t> samples) = 0;
    /// Whether beatQueued wants the samples at all: copying each beat is skipped while nobody
    /// listens.
    virtual bool wantsSamples() const { return true; }
    /// The beat starts to sound. Called in beat order, each beat once, the first of a run
    /// when the run's first buffer has finished, every later one as the buffer before it
    /// finishes (buffers play back to back).
    virtual void beatStarted(const BeatReport& beat) = 0;
    /// The run that played at least one beat stopped (the device closed), the click cut off at
    /// `stopDacTime` (stream clock) when the device can tell.
    virtual void clickStopped(std::optional<double> stopDacTime) = 0;
};

/// The click's output device as the panel sees it, reporting every beat buffer of a run to a
/// listener with the DAC time at which it starts. It passes everything through to the real
/// device and changes nothing of what plays. A run is what is written between an open and a
/// close; a buffer of exact zeros is a muted beat (the silent-bars plan writes them). The
/// bar position counts from the run's first beat, which is a bar's first. UI thread only.
class BeatReportOut final : public AudioOut {
  public:
    /// `deliveredEndDacTime` gives, inside the device's buffer-done handler, the DAC time of
    /// the last sample of the buffer that finished; `streamClock`, when given, the stream
    /// clock now (after a close: when the click was cut off).
    BeatReportOut(AudioOut& device, std::function<double()> deliveredEndDacTime,
                  std::function<double()> streamClock = {});
    ~BeatReportOut() override;

    /// The panel's state: the measure and subdivision of what is written (null: 1 and 1).
    void setState(const MetronomeState* state) { state_ = state; }
    /// Null: nobody is told.
    void setListener(BeatListener* listener) { listener_ = listener; }
    /// Whether a run is playing: written to since the last open.
    bool running() const { return running_; }

    bool open() override { return device_.open(); }
    void close() override;
    bool isOpen() const override { return device_.isOpen(); }
    bool write(const std::uint8_t* data, std::size_t bytes) override;
    void setVolume(int level) override { device_.setVolume(level); }
    int volume() const override { return device_.volume(); }
    void setBufferDoneHandler(BufferDoneHandler handler) override;
    /// The withdrawn beats are forgotten: never reported, and the next beat written takes the
    /// first one's index.
    std::size_t withdrawUnstarted() override;
    void setOutputStateHandler(OutputStateHandler handler) override {
        device_.setOutputStateHandler(std::move(handler));
    }
    bool available() const override { return device_.available(); }

  private:
    struct Queued {
        BeatReport report;
        bool reported = false;
    };

    void bufferDone();
    void report(Queued& beat, double dacStart);

    AudioOut& device_;
    std::function<double()> deliveredEndDacTime_;
    std::function<double()> streamClock_;
    const MetronomeState* state_ = nullptr;
    BeatListener* listener_ = nullptr;
    BufferDoneHandler handler_;
    std::deque<Queued> queued_;
    std::vector<std::int16_t> samples_; // the listener's copy of a written beat, reused
    std::int64_t nextIndex_ = 0;
    bool running_ = false;
};

} // namespace orvalin
