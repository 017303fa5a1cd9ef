// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tutor/core/speech_engine.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace orvalin::testing {

/// A speech engine that records what it was asked to say instead of saying it, and can be told
/// to throw from any of its calls, as a broken engine might.
class FakeSpeechEngine final : public SpeechEngine {
  public:
    explicit FakeSpeechEngine(std::vector<std::string> voices = {"Voice A", "Voice B"})
        : voices_(std::move(voices)) {}

    /// Which calls throw instead of doing their work.
    struct Throwing {
        bool wait = false;
        bool voices = false;
        bool select = false;
        bool speak = false;
    };

    void waitUntilDone(std::chrono::milliseconds timeout) override {
        failIf(throwing.wait);
        connected = true;
        waits.push_back(timeout);
    }
    std::vector<std::string> voices() override {
        failIf(throwing.voices);
        connected = true;
        return voices_;
    }
    bool selectVoice(int index) override {
        failIf(throwing.select);
        connected = true;
        if (index < 0 || static_cast<std::size_t>(index) >= voices_.size())
            return false;
        selectedVoice = index;
        return true;
    }
    void speak(std::string_view utf8Text) override {
        failIf(throwing.speak);
        connected = true;
        if (!voices_.empty())
            spoken.emplace_back(utf8Text);
    }

    Throwing throwing;
    bool connected = false;
    std::vector<std::chrono::milliseconds> waits;
    int selectedVoice = -1; ///< -1 while the engine's default voice is in use
    std::vector<std::string> spoken;

  private:
    static void failIf(bool fails) {
        if (fails)
            throw std::runtime_error("speech engine failure");
    }

    std::vector<std::string> voices_;
};

} // namespace orvalin::testing
