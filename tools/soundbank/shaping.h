// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dsp.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace orvalin::soundbank {

/// Turns a dry sound into the final samples of a bank wave.
struct ShapeRequest {
    std::size_t totalSamples; ///< length of the wave
    std::size_t audibleEnd;   ///< sample where the magnitude should last reach 64
    std::int16_t peak;        ///< largest magnitude of the result
    std::size_t fadeSamples;  ///< length of the closing raised-cosine fade
    std::size_t silenceFrom;  ///< every sample from here on must be exactly 0
};

/// Removes DC, places a raised-cosine fade so that the last sample reaching magnitude 64 lands
/// as close as possible to `audibleEnd`, scales the loudest sample to exactly `peak` and
/// rounds. Returns nothing when the dry sound cannot meet the request (too short a decay).
std::optional<std::vector<std::int16_t>> shape(Signal dry, const ShapeRequest& request);

/// Index of the last sample whose magnitude reaches 64, or 0 if none does.
std::size_t lastAudibleSample(const std::vector<std::int16_t>& samples);

} // namespace orvalin::soundbank
