// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

namespace orvalin {

/// How carefully a sound is converted: the user's own sounds are converted once and kept, so
/// best; the counted words are made anew for each voice, so a quicker converter does.
enum class ConversionQuality { Best, Medium };

/// `input`, mono samples at `rate` Hz, converted to the program's 44.1 kHz with libsamplerate;
/// unchanged at that rate already, empty when the converter refuses.
std::vector<float> toOutputRate(std::vector<float> input, int rate, ConversionQuality quality);

} // namespace orvalin
