// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/sounds/core/sound_file_writer.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <sndfile.h>

namespace orvalin::testing {

// Makes the sound files the decoder and own-sound tests read: sine computes one channel, and
// writeSoundFile spreads it over interleaved frames and has libsndfile encode them.
void writeSoundFile(const std::string& path, const Source& source,
                    const std::vector<float>& channel0) {
    SF_INFO info{};
    info.samplerate = source.rate;
    info.channels = source.channels;
    info.format = source.format;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    // ASSERT_NE returns from this helper only, so the calling test goes on after a failure. It
    // also requires the function to return void.
    ASSERT_NE(file, nullptr) << sf_strerror(nullptr);
    // Interleaved and zero-filled: with 2 channels, 3 samples take 6 floats and land at 0, 2 and
    // 4.
    std::vector<float> frames(channel0.size() * static_cast<std::size_t>(source.channels), 0.0F);
    for (std::size_t i = 0; i < channel0.size(); ++i)
        frames[i * static_cast<std::size_t>(source.channels)] = channel0[i];
    sf_writef_float(file, frames.data(), static_cast<sf_count_t>(channel0.size()));
    sf_close(file);
}

std::vector<float> sine(int rate, double seconds, double amplitude) {
    // Rounded, not cut off: 0.05 s at 22050 Hz is 1102.5, giving 1103 samples.
    std::vector<float> samples(static_cast<std::size_t>(std::lround(rate * seconds)));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<float>(
            amplitude * std::sin(2 * std::numbers::pi * 1000.0 * static_cast<double>(i) / rate));
    return samples;
}

} // namespace orvalin::testing
