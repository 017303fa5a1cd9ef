// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/portaudio/portaudio_module.h"

#include <string>

namespace orvalin {

namespace {

/// Stands in for a stream whose module could not be loaded.
class UnavailableAudioStream final : public AudioStream {
  public:
    explicit UnavailableAudioStream(std::string reason) : reason_(std::move(reason)) {}
    bool prepare() override { return false; }
    bool start(StreamRenderer& /*renderer*/) override { return false; }
    void halt() override {}
    void stop() override {}
    bool isRunning() const override { return false; }
    double now() const override { return 0; }
    // The reason is fixed at construction, so it reads the same after every failed start.
    const std::string& lastError() const override { return reason_; }

  private:
    std::string reason_;
};

} // namespace

std::unique_ptr<AudioStream>
loadPortAudioStream(const std::vector<std::filesystem::path>& folders) {
    std::string reason;
    // The entry name is a string resolved at run time: it must match the extern "C" function
    // exactly, as the compiler cannot notice a difference.
    if (auto stream = createFromModule<AudioStream>(
            kPortAudioModuleName, "orvalinCreatePortAudioStream", folders, reason))
        return stream;
    // Failure still gives a non-null stream, which code such as FallbackAudioStream::fallback()
    // relies on when it dereferences its factory's result.
    return std::make_unique<UnavailableAudioStream>("cannot load PortAudio: " + reason);
}

} // namespace orvalin
