#pragma once

#include "engine/audio_out.h"
#include "engine/stream_renderer.h"
#include "engine/tone_player.h"

#include <functional>
#include <memory>
#include <vector>

namespace orvalin {

class AudioStream;

/// The program's output device over one physical stream: the click (AudioOut) and the tone
/// (TonePlayer) share it, so both follow the one output volume. Open and close are logical
/// (close drops everything at once and starts a new generation), so restarts are immediate;
/// the physical stream is stopped after a while of silence so that an idle program does not
/// hold the sound card. Buffer-done notifications are delivered by service(), which the UI
/// thread calls every millisecond or two while service is requested. UI thread only.
class StreamAudioOut final : public AudioOut, public TonePlayer {
  public:
    /// How often service() wants to run next.
    enum class ServiceNeed {
        None, ///< nothing to do until the next open, write or tone start
        Fast, ///< buffers in flight: call within 1-2 ms to deliver on time
        Slow, ///< only waiting to stop an idle stream: a few times per second is enough
    };

    struct Options {
        double idleStopSeconds = 15.0; ///< silence after which the physical stream stops
        std::size_t maxBuffers = 256;  ///< outstanding buffers before write fails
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

    // TonePlayer
    void setWave(std::span<const std::uint8_t> riffImage) override;
    void start() override;
    void stop() override;
    bool isPlaying() const override { return tonePlaying_; }

    /// Delivers the notifications whose buffers have reached the DAC (in write order, while
    /// open, current generation only), frees finished buffers and stops an idle stream.
    /// Safe to re-enter from a buffer-done handler.
    ServiceNeed service();
    /// Called (on the UI thread) whenever service() becomes needed after returning None.
    void setServiceRequest(std::function<void()> request) { serviceRequest_ = std::move(request); }

    /// For tests and benchmarks: the real-time renderer the stream drives.
    StreamRenderer& renderer() { return renderer_; }

  private:
    bool ensureStream();
    void requestService();
    double monotonicNow() const;

    AudioStream& stream_;
    Options options_;
    std::function<double()> clock_;
    StreamRenderer renderer_;
    BufferDoneHandler handler_;
    std::function<void()> serviceRequest_;
    std::vector<std::unique_ptr<ToneSource>> tones_; // kept alive: the audio thread may read any
    const ToneSource* currentTone_ = nullptr;
    bool open_ = false;
    bool tonePlaying_ = false;
    double lastActivity_ = 0;
};

} // namespace orvalin
