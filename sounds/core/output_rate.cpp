// SPDX-License-Identifier: GPL-3.0-or-later
#include "sounds/core/output_rate.h"

#include "engine/audio_format.h"

#include <cmath>
#include <samplerate.h>

namespace orvalin {

// Resamples a whole mono sound in one libsamplerate call. The rate must be above zero, as it is
// the divisor of the ratio. The output buffer is sized by the ratio with 16 spare frames (1000
// samples at 22050 Hz get room for 2016), then trimmed to the frames the converter produced.
std::vector<float> toOutputRate(std::vector<float> input, int rate, ConversionQuality quality) {
    if (rate == kSampleRate || input.empty())
        return input;
    const double ratio = static_cast<double>(kSampleRate) / rate;
    std::vector<float> output(static_cast<std::size_t>(std::ceil(input.size() * ratio)) + 16);
    SRC_DATA data{};
    data.data_in = input.data();
    data.data_out = output.data();
    data.input_frames = static_cast<long>(input.size());
    data.output_frames = static_cast<long>(output.size());
    data.src_ratio = ratio;
    data.end_of_input = 1;
    const int converter =
        quality == ConversionQuality::Best ? SRC_SINC_BEST_QUALITY : SRC_SINC_MEDIUM_QUALITY;
    if (src_simple(&data, converter, 1) != 0)
        return {};
    output.resize(static_cast<std::size_t>(data.output_frames_gen));
    return output;
}

} // namespace orvalin
