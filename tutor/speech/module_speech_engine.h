// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "modules/module_loader.h"
#include "tutor/core/speech_engine.h"

#include <memory>

namespace orvalin {

/// The file name of the module that holds the espeak-ng voice.
inline constexpr const char* kSpeechModuleName = "liborvalin-espeak.so";

/// The espeak-ng voice, loaded from its module on the first call, so that the speech
/// libraries stay out of the program's start-up. A module that cannot be loaded counts as no
/// speech engine: no voices, nothing spoken, and one line on stderr saying why.
class ModuleSpeechEngine final : public SpeechEngine {
  public:
    explicit ModuleSpeechEngine(std::vector<std::filesystem::path> folders = moduleFolders());

    void waitUntilDone(std::chrono::milliseconds timeout) override;
    std::vector<std::string> voices() override;
    bool selectVoice(int index) override;
    void speak(std::string_view utf8Text) override;

    /// Why the module could not be loaded; empty before the first call and after a load.
    const std::string& loadError() const { return loadError_; }

  private:
    /// The loaded engine, or null when the module cannot be loaded.
    SpeechEngine* engine();

    std::vector<std::filesystem::path> folders_;
    std::unique_ptr<SpeechEngine> engine_;
    bool loadTried_ = false;
    std::string loadError_;
};

} // namespace orvalin
