// SPDX-License-Identifier: GPL-3.0-or-later
#include "tutor/speech/module_speech_engine.h"

#include <cstdio>

namespace orvalin {

ModuleSpeechEngine::ModuleSpeechEngine(std::vector<std::filesystem::path> folders)
    : folders_(std::move(folders)) {}

SpeechEngine* ModuleSpeechEngine::engine() {
    if (loadTried_)
        return engine_.get();
    // Set before the load is tried, so a failure is remembered as well: later calls return the
    // null engine at once, without another attempt or a second line on stderr.
    loadTried_ = true;
    engine_ = createFromModule<SpeechEngine>(kSpeechModuleName, "orvalinCreateSpeechEngine",
                                             folders_, loadError_);
    if (engine_ == nullptr)
        std::fprintf(stderr, "orvalin: no speech: %s\n", loadError_.c_str());
    return engine_.get();
}

void ModuleSpeechEngine::waitUntilDone(std::chrono::milliseconds timeout) {
    if (SpeechEngine* speech = engine())
        speech->waitUntilDone(timeout);
}

std::vector<std::string> ModuleSpeechEngine::voices() {
    // Without an engine the caller gets an empty list, just as `selectVoice` returns false and
    // `speak` and `waitUntilDone` return at once, so users of this class need no check of their
    // own.
    SpeechEngine* speech = engine();
    return speech != nullptr ? speech->voices() : std::vector<std::string>{};
}

bool ModuleSpeechEngine::selectVoice(int index) {
    SpeechEngine* speech = engine();
    return speech != nullptr && speech->selectVoice(index);
}

void ModuleSpeechEngine::speak(std::string_view utf8Text) {
    if (SpeechEngine* speech = engine())
        speech->speak(utf8Text);
}

} // namespace orvalin
