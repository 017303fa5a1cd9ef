// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

namespace orvalin::soundbank {

/// A RIFF WAVE image of 16-bit mono 44.1 kHz samples. `extendedFormat` writes the 18-byte
/// format record (with a zero extra-size field) instead of the 16-byte one.
std::vector<std::uint8_t> riffImage(const std::vector<std::int16_t>& samples, bool extendedFormat);

} // namespace orvalin::soundbank
