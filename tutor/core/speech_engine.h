// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace orvalin {

/// The voice the tutor speaks through.
///
/// The engine connects itself on the first call made through it. Every call is silent on
/// failure: without a speech engine, voices or sound output the voice list is empty and
/// nothing is spoken. Calls come from the user-interface thread only; speaking happens on the
/// engine's own thread and is never waited for.
class SpeechEngine {
  public:
    virtual ~SpeechEngine() = default;

    /// Waits at most `timeout` for queued speech to end. Called once with 1 ms when the tutor
    /// first needs the engine, which is what makes the first connection.
    virtual void waitUntilDone(std::chrono::milliseconds timeout) = 0;

    /// Readable descriptions of the installed voices, in the same order on every call.
    virtual std::vector<std::string> voices() = 0;

    /// Makes later `speak` calls use the voice at `index` of `voices()`. Returns false, and
    /// keeps the voice in use, when the index is out of range or the engine refuses it.
    virtual bool selectVoice(int index) = 0;

    /// Queues `utf8Text` behind any speech still playing and returns at once.
    virtual void speak(std::string_view utf8Text) = 0;
};

} // namespace orvalin
