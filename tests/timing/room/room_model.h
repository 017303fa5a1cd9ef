// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace orvalin::room {

inline constexpr int kRate = 44100;

/// A room the microphone is in: what a small speaker makes of the click, the air between
/// them, the room's reverberation of the click and, drier, of the player.
struct Room {
    std::string name;
    bool speaker = true;         ///< a small speaker's response: lows and highs cut
    double airSeconds = 0.004;   ///< speaker to microphone
    double reverbSeconds = 0.0;  ///< RT60; 0 for none
    double reverbToDirect = 1.0; ///< the reverberant sound's energy against the direct sound's
    double playerReverbToDirect = 0.3;
};

/// The impulse response from the speaker's input to the microphone, or from the player's
/// instrument to it (`player`): a direct sound at the air's delay (through the speaker's
/// response for the click), then a diffuse tail of decaying noise that loses its top as it
/// goes. Deterministic for a seed.
std::vector<float> impulseResponse(const Room& room, bool player, std::uint32_t seed);

/// `signal` convolved with `response`, as long as `signal` (FFT overlap-add).
std::vector<float> convolve(std::span<const float> signal, std::span<const float> response);

/// Pink noise (-3 dB an octave) of the given RMS level.
std::vector<float> pinkNoise(std::size_t samples, double rms, std::uint32_t seed);

} // namespace orvalin::room
