// SPDX-License-Identifier: GPL-3.0-or-later
// The speech module's one entry point. The module carries espeak-ng and the libraries it
// pulls in (its audio output and resampler), which the program loads only when the tutor
// first needs a voice.
#include "tutor/speech/espeak_speech_engine.h"

extern "C" __attribute__((visibility("default"))) orvalin::SpeechEngine*
orvalinCreateSpeechEngine() {
    return new orvalin::EspeakSpeechEngine();
}
