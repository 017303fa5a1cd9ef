// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/audio_out.h"
#include "engine/reconnect_backoff.h"
#include "engine/stream_renderer.h"
#include "engine/tone_player.h"

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace orvalin {

class AudioStream;

/// The program's output device over one physical stream: the click (AudioOut) and the tone
/// (TonePlayer) share it, so both follow the one output volume. Open and close are logical
/// (close drops everything at once and starts a new generation), so restarts are immediate.
/// The physical stream starts with the first write or tone and stops after a short grace
/// period of silence, so that an idle program neither holds the sound card nor wakes up.
/// Buffer-done notifications are delivered by service(), which also says when it wants to run
/// next: at the DAC time of the next buffer's last sample, not on a fixed tick.
///
/// When the stream's server goes away (its link says Lost), service() drops everything, says
/// so once on stderr, tells the output-state handler, and connects again with a growing delay
/// between attempts, none of which waits for the server; once it answers, it says so and tells
/// the handler, which starts playing again. UI thread only.
class StreamAudioOut final : public AudioOut, public TonePlayer {
  public:
    /// Seconds until service() wants to run again; empty: not until the next request.
    using ServiceDelay = std::optional<double>;

    struct Options {
        double idleStopSeconds = 3.0; ///< silence after which the physical stream stops
        std::size_t maxBuffers = 256; ///< outstanding buffers before write fails
        /// Silence at the start of every stream start. A sound server that starts a new
        /// stream at once rewrites what it had already mixed ahead, and a recording of its
        /// output (its monitor) loses that stretch; this keeps the loss within silence.
        std::size_t leadInFrames = 441;
        ReconnectBackoff::Options reconnect{};
    };

    /// `clock` gives monotonic seconds for the idle timeout (steady_clock when empty).
    StreamAudioOut(AudioStream& stream, Options options, std::function<double()> clock = {});
    explicit StreamAudioOut(AudioStream& stream) : StreamAudioOut(stream, Options{}) {}
    ~StreamAudioOut() override;

    // AudioOut
    bool open() override;
    void close() override;
    bool isOpen() const override { return open_; }
    bool write(const std::uint8_t* data, std::size_t bytes) override;
    void setVolume(int level) override;
    int volume() const override;
    void setBufferDoneHandler(BufferDoneHandler handler) override { handler_ = std::move(handler); }
    std::size_t withdrawUnstarted() override;
    void setOutputStateHandler(OutputStateHandler handler) override {
        outputStateHandler_ = std::move(handler);
    }
    bool available() const override { return !outage_; }

    // TonePlayer
    void setWave(std::span<const std::uint8_t> riffImage) override;
    void start() override;
    void stop() override;
    bool isPlaying() const override { return tonePlaying_; }

    /// Delivers the notifications whose buffers have reached the DAC (in write order, while
    /// open, current generation only), frees finished buffers and stops an idle stream.
    /// Safe to re-enter from a buffer-done handler.
    ServiceDelay service();
    /// Called (on the UI thread) whenever service() should run soon because of a call made
    /// outside it (open, close, write, tone start or stop).
    void setServiceRequest(std::function<void()> request) { serviceRequest_ = std::move(request); }

    /// Inside the buffer-done handler: the DAC time of the finished buffer's last sample.
    double deliveredEndDacTime() const { return deliveredEndDacTime_; }

    /// For tests and benchmarks: the real-time renderer the stream drives.
    StreamRenderer& renderer() { return renderer_; }

  private:
    bool ensureStream();
    void requestService();
    double monotonicNow() const;
    void haltStream();
    void startPending();
    std::optional<double> nextDelivery(double now);
    /// Stops the stream, lets the device go and takes back every buffer.
    void releaseStream();
    /// Frees every buffer handed back, due or not; only with the audio thread stopped.
    void reclaimAll();
    /// Drops everything and waits for the server to answer (again).
    void beginOutage(double now);
    /// With nothing left that wants to sound, stops waiting: the next start tries afresh.
    void endIdleOutage();
    /// While the server is away: the next step of reconnecting; returns when to look again,
    /// or nothing once the server is back.
    std::optional<double> followOutage();

    AudioStream& stream_;
    Options options_;
    std::function<double()> clock_;
    StreamRenderer renderer_;
    BufferDoneHandler handler_;
    OutputStateHandler outputStateHandler_;
    std::function<void()> serviceRequest_;
    std::vector<std::unique_ptr<ToneSource>> tones_; // kept alive: the audio thread may read any
    const ToneSource* currentTone_ = nullptr;
    // Sample counts of this generation's buffers not yet delivered, in write order, and the
    // earliest stream time at which the first of them can start: buffers play back to back,
    // so each one's end is known from the one before without asking the audio thread.
    std::deque<std::size_t> inFlight_;
    double frontStartBound_ = 0;
    double deliveredEndDacTime_ = 0;
    bool open_ = false;
    bool streamFailed_ = false; // the stream could not be started since the last open
    bool held_ = false;         // halted but still holding the device for a quick restart
    bool startPending_ = false; // written to a stopped stream: start at the next service()
    bool tonePlaying_ = false;
    bool outage_ = false; // the server went away: reconnecting
    ReconnectBackoff backoff_;
    double lastActivity_ = 0;
};

} // namespace orvalin
