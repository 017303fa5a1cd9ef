// SPDX-License-Identifier: GPL-3.0-or-later
#include "timing/core/hit_listener.h"

#include <algorithm>

namespace orvalin {

HitListener::HitListener(int sampleRate, OnsetSink& hits) : detector_(sampleRate), hits_(hits) {}

void HitListener::push(std::span<const float> samples) {
    // The canceller calls back into take() with the cleaned samples, which go on to the detector
    // together with the bleed.
    bleed_.push(samples, *this);
}

void HitListener::push(std::span<const std::int16_t> samples) {
    while (!samples.empty()) {
        // A long block goes through the fixed buffer in pieces, so nothing is allocated: 1200
        // samples go as 512, 512 and 176.
        const std::size_t count = std::min(samples.size(), converted_.size());
        // -32768 becomes exactly -1, 32767 just under 1.
        std::transform(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(count),
                       converted_.begin(),
                       [](std::int16_t s) { return static_cast<float>(s) / 32768.0f; });
        bleed_.push(std::span<const float>(converted_.data(), count), *this);
        samples = samples.subspan(count);
    }
}

void HitListener::take(std::span<const float> clean, std::span<const float> bleed) {
    detector_.push(clean, bleed, hits_);
}

} // namespace orvalin
