#pragma once

#include "tutor/speech_engine.h"

#include <string>
#include <vector>

namespace orvalin::testing {

/// A speech engine that records what it was asked to say instead of saying it.
class FakeSpeechEngine final : public SpeechEngine {
  public:
    explicit FakeSpeechEngine(std::vector<std::string> voices = {"Voice A", "Voice B"})
        : voices_(std::move(voices)) {}

    void WaitUntilDone(std::chrono::milliseconds timeout) override {
        connected = true;
        waits.push_back(timeout);
    }
    std::vector<std::string> GetVoices() override {
        connected = true;
        return voices_;
    }
    bool SelectVoice(int index) override {
        connected = true;
        if (index < 0 || static_cast<std::size_t>(index) >= voices_.size())
            return false;
        selectedVoice = index;
        return true;
    }
    void Speak(std::string_view utf8Text) override {
        connected = true;
        if (!voices_.empty())
            spoken.emplace_back(utf8Text);
    }

    bool connected = false;
    std::vector<std::chrono::milliseconds> waits;
    int selectedVoice = -1; ///< -1 while the engine's default voice is in use
    std::vector<std::string> spoken;

  private:
    std::vector<std::string> voices_;
};

} // namespace orvalin::testing
