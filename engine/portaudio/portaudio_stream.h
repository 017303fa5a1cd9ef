// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/audio_stream.h"

#include <string>

namespace orvalin {

/// AudioStream on PortAudio's default output device: 44.1 kHz mono 16-bit. The device buffers
/// deeply and is woken rarely, which keeps the cost of playing low; latency does not suffer
/// because every run starts the stream afresh (halt drops the buffer, start fills it from the
/// renderer before anything plays). PortAudio stays initialised from prepare() or the first
/// successful start until destruction, because initialising probes every device and takes a
/// few hundred milliseconds; the default device is opened at the first start after stop(), so
/// it follows the system's current choice. A failed start terminates PortAudio, so that the
/// next one sees the devices present at that moment.
class PortAudioStream final : public AudioStream {
  public:
    /// Chosen by measuring playing cost against start and restart latency (see
    /// bench/measure_playback.sh): below 2048 frames the callback and the sound server's
    /// client thread cost more, and a deeper buffer only delays volume changes further.
    struct Options {
        double suggestedLatency = 0.200;
        unsigned long framesPerBuffer = 2048;
    };

    /// What the audio callback works with; written only while the stream is stopped.
    struct CallbackContext {
        StreamRenderer* renderer = nullptr;
        void* stream = nullptr; // PaStream*
        unsigned long primedFrames = 0;
    };

    PortAudioStream() : PortAudioStream(Options{}) {}
    explicit PortAudioStream(Options options);
    ~PortAudioStream() override;
    PortAudioStream(const PortAudioStream&) = delete;
    PortAudioStream& operator=(const PortAudioStream&) = delete;

    bool prepare() override;
    bool start(StreamRenderer& renderer) override;
    void halt() override;
    void stop() override;
    bool isRunning() const override { return running_; }
    double now() const override;
    /// The output latency PortAudio reports for the running stream, in seconds (0 when stopped).
    double outputLatency() const;
    const std::string& lastError() const override { return lastError_; }

  private:
    bool initialise();
    void terminate();

    Options options_;
    void* stream_ = nullptr; // PaStream*, open from the first start until stop()
    CallbackContext context_;
    bool running_ = false;
    bool initialised_ = false;
    std::string lastError_;
};

} // namespace orvalin
