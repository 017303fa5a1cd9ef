// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the sound file reader's seed corpus: short files in every format it offers, so the
// fuzzer starts inside each of libsndfile's parsers instead of at the format checks.
#include <cmath>
#include <cstdio>
#include <sndfile.h>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const struct {
        const char* name;
        int format;
        int rate;
        int channels;
    } files[] = {
        {"pcm16.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 1},
        {"float-stereo.wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 48000, 2},
        {"u8.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_U8, 22050, 1},
        {"extensible.wav", SF_FORMAT_WAVEX | SF_FORMAT_PCM_24, 96000, 2},
        {"sound.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 48000, 2},
        {"sound.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 44100, 1},
    };
    for (const auto& file : files) {
        SF_INFO info{};
        info.samplerate = file.rate;
        info.channels = file.channels;
        info.format = file.format;
        const std::string path = std::string(argv[1]) + "/" + file.name;
        SNDFILE* out = sf_open(path.c_str(), SFM_WRITE, &info);
        if (out == nullptr) {
            std::fprintf(stderr, "%s: %s\n", path.c_str(), sf_strerror(nullptr));
            return 1;
        }
        // 20 ms of a decaying 1 kHz tone: small, so the fuzzer's mutations stay quick.
        std::vector<float> frames(static_cast<std::size_t>(file.rate / 50 * file.channels));
        for (std::size_t i = 0; i < frames.size(); ++i) {
            const double t = static_cast<double>(i / file.channels) / file.rate;
            frames[i] = static_cast<float>(0.8 * std::exp(-t * 200) * std::sin(6283.2 * t));
        }
        sf_writef_float(out, frames.data(), file.rate / 50);
        sf_close(out);
    }
    return 0;
}
