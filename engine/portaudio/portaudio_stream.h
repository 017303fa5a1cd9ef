#pragma once

#include "engine/audio_stream.h"

#include <string>

namespace orvalin {

/// AudioStream on PortAudio's default output device: 44.1 kHz mono 16-bit, small frames per
/// buffer and a low suggested latency. PortAudio is initialised on start and terminated on
/// stop, so every start sees the devices present at that moment.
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
    const std::string& lastError() const override { return lastError_; }

  private:
    Options options_;
    void* stream_ = nullptr; // PaStream*
    bool initialised_ = false;
    std::string lastError_;
};

} // namespace orvalin
