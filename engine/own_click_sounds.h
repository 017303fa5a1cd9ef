// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace orvalin {

/// The user's own accent and beat sounds, played in place of the sound set's while chosen; an
/// empty image leaves the set's sound in its place.
/// Each is a RIFF WAVE image in the program's format, at least as long as the longest beat
/// (silence after the sound), so that a beat buffer cut from it is always a whole beat, as
/// with the built-in waves.
struct OwnClickSounds {
    std::vector<std::uint8_t> accentImage;
    std::vector<std::uint8_t> beatImage;
};

/// A RIFF WAVE image of `samples` (44.1 kHz mono 16-bit), followed by silence up to the
/// longest beat.
std::vector<std::uint8_t> clickImage(std::span<const std::int16_t> samples);

} // namespace orvalin
