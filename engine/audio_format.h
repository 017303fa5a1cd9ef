// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace orvalin {

/// The one audio format of the program: 16-bit signed little-endian mono PCM at 44.1 kHz.
/// The sound bank, the working waves, the beat buffers, the output device and the tone use it.
inline constexpr int kSampleRate = 44100;
inline constexpr int kChannels = 1;
inline constexpr int kBytesPerSample = 2;

/// Full output volume; the output gain is level / kMaxVolumeLevel.
inline constexpr int kMaxVolumeLevel = 65535;

} // namespace orvalin
