// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace orvalin {

/// One wave of the built-in sound bank: its name and its complete RIFF WAVE image
/// (44-byte header, samples from offset 44).
struct BankWave {
    std::string_view name;
    std::span<const std::uint8_t> image;
};

inline constexpr int kBankSize = 15;

/// The built-in sound bank in its fixed order: entry i belongs to sound set i / 3 + 1 and is
/// the ordinary beat, the accent or the subdivision click for i % 3 == 0, 1, 2. Names:
/// "zoom", "clave", "Maracas", "Metro Click 1", "lowclave", "Maracas", "Wood2", "Wood1",
/// "Maracas", "Bongo2", "Bongo1", "Maracas", "Snare", "Kick", "hat".
const std::array<BankWave, kBankSize>& soundBank();

/// The reference tone's RIFF WAVE image (44146 bytes, 18-byte format record, samples from
/// offset 46): 22050 samples, 220 periods of 440 Hz at peak 8230, a seamless loop.
std::span<const std::uint8_t> toneImage();

} // namespace orvalin
