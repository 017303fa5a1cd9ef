// SPDX-License-Identifier: GPL-3.0-or-later
// The PortAudio module's one entry point. The module carries PortAudio and the libraries it
// pulls in (ALSA, JACK), which the program loads only where no sound server answers.
#include "engine/portaudio/portaudio_stream.h"

extern "C" __attribute__((visibility("default"))) orvalin::AudioStream*
orvalinCreatePortAudioStream() {
    return new orvalin::PortAudioStream();
}
