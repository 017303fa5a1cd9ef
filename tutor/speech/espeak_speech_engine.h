// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tutor/core/speech_engine.h"

#include <functional>
#include <string>
#include <vector>

namespace orvalin {

/// Speech through the espeak-ng library, which plays the sound on its own thread and queues
/// texts behind each other.
///
/// espeak-ng is one global engine per process, so create one of these per program. It connects
/// on the first call; when the library cannot start, lists no voice, or no sound output can be
/// opened, the voice list stays empty and `speak` does nothing for the whole run.
class EspeakSpeechEngine final : public SpeechEngine {
  public:
    /// Tells whether sound can be played at all; espeak-ng itself only finds out when it first
    /// speaks, and then only prints an error.
    using OutputProbe = std::function<bool()>;

    /// `probe` defaults to opening the system's default playback device.
    explicit EspeakSpeechEngine(OutputProbe probe = {});
    ~EspeakSpeechEngine() override;
    EspeakSpeechEngine(const EspeakSpeechEngine&) = delete;
    EspeakSpeechEngine& operator=(const EspeakSpeechEngine&) = delete;

    void waitUntilDone(std::chrono::milliseconds timeout) override;
    std::vector<std::string> voices() override;
    bool selectVoice(int index) override;
    void speak(std::string_view utf8Text) override;

  private:
    /// A voice as listed: espeak-ng's name selects it, the description is shown.
    struct Voice {
        std::string name;
        std::string description;
    };

    bool connect();

    OutputProbe probe_;
    bool connectTried_ = false;
    bool connected_ = false;
    std::vector<Voice> voices_;
};

/// True when the system's default playback device can be opened (ALSA "default", which reaches
/// PulseAudio or PipeWire on a desktop).
bool defaultSoundOutputAvailable();

} // namespace orvalin
