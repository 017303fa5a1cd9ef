// SPDX-License-Identifier: GPL-3.0-or-later
#include "tutor/speech/espeak_speech_engine.h"

#include "tutor/speech/espeak_voices.h"

#include <alsa/asoundlib.h>
#include <espeak-ng/speak_lib.h>
#include <string>
#include <utility>

namespace orvalin {

namespace {

extern "C" void ignoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

} // namespace

bool defaultSoundOutputAvailable() {
    // A machine without sound is an expected case, not an error worth a screenful of text.
    snd_lib_error_set_handler(ignoreAlsaMessage);
    snd_pcm_t* pcm = nullptr;
    const bool opened =
        snd_pcm_open(&pcm, "default", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) >= 0;
    if (opened)
        snd_pcm_close(pcm);
    snd_lib_error_set_handler(nullptr);
    return opened;
}

EspeakSpeechEngine::EspeakSpeechEngine(OutputProbe probe)
    : probe_(probe ? std::move(probe) : OutputProbe(defaultSoundOutputAvailable)) {}

EspeakSpeechEngine::~EspeakSpeechEngine() {
    if (connected_)
        espeak_Terminate();
}

bool EspeakSpeechEngine::connect() {
    if (connectTried_)
        return connected_;
    connectTried_ = true;
    // Without a sound output espeak-ng would still accept texts and fail on every one of them.
    if (!probe_())
        return false;
    // DONT_EXIT: a missing voice data folder must not end the program.
    if (espeak_Initialize(AUDIO_OUTPUT_PLAYBACK, 0, nullptr, espeakINITIALIZE_DONT_EXIT) <= 0)
        return false;
    connected_ = true;

    for (std::string& name : espeakVoiceNames())
        voices_.push_back({name, name});
    return true;
}

void EspeakSpeechEngine::waitUntilDone(std::chrono::milliseconds /*timeout*/) {
    // The program never waits for speech; this call exists for the connection it makes.
    connect();
}

std::vector<std::string> EspeakSpeechEngine::voices() {
    connect();
    std::vector<std::string> descriptions;
    descriptions.reserve(voices_.size());
    for (const Voice& voice : voices_)
        descriptions.push_back(voice.description);
    return descriptions;
}

bool EspeakSpeechEngine::selectVoice(int index) {
    if (!connect() || index < 0 || static_cast<std::size_t>(index) >= voices_.size())
        return false;
    return espeak_SetVoiceByName(voices_[static_cast<std::size_t>(index)].name.c_str()) == EE_OK;
}

void EspeakSpeechEngine::speak(std::string_view utf8Text) {
    if (!connect() || voices_.empty() || utf8Text.empty())
        return;
    const std::string text(utf8Text); // espeak-ng wants a terminated string
    espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr,
                 nullptr);
}

} // namespace orvalin
