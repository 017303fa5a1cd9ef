#pragma once

#include "engine/audio_stream.h"

#include <string>

namespace orvalin {

/// AudioStream on PortAudio's default output device: 44.1 kHz mono 16-bit, small frames per
/// buffer and a low suggested latency. PortAudio stays initialised from the first successful
/// start until destruction, because initialising probes every device and takes a few hundred
/// milliseconds, which a start after an idle stop must not wait for; the default device is
/// opened anew on every start, so it follows the system's current choice. A failed start
/// terminates PortAudio, so that the next one sees the devices present at that moment.
class PortAudioStream final : public AudioStream {
  public:
    struct Options {
        double suggestedLatency = 0.020;
        unsigned long framesPerBuffer = 128;
    };

    PortAudioStream() : PortAudioStream(Options{}) {}
    explicit PortAudioStream(Options options);
    ~PortAudioStream() override;
    PortAudioStream(const PortAudioStream&) = delete;
    PortAudioStream& operator=(const PortAudioStream&) = delete;

    bool start(StreamRenderer& renderer) override;
    void stop() override;
    bool isRunning() const override { return stream_ != nullptr; }
    double now() const override;
    /// The output latency PortAudio reports for the running stream, in seconds (0 when stopped).
    double outputLatency() const;
    const std::string& lastError() const override { return lastError_; }

  private:
    void terminate();

    Options options_;
    void* stream_ = nullptr; // PaStream*
    bool initialised_ = false;
    std::string lastError_;
};

} // namespace orvalin
