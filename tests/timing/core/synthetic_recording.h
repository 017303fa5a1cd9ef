// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace orvalin::test {

inline constexpr int kRate = 44100;

/// The kinds of hit a player makes, synthesised so that each starts exactly at its first
/// sample: a drum, a hand clap (three bursts), a rim shot, a plucked string, a piano-like note.
enum class Instrument { Drum, Clap, Rim, String, Piano };

std::string_view nameOf(Instrument instrument);

/// One hit's sound, about 0.3 s long, peak near `level`; `seed` varies its noise.
std::vector<float> hitSound(Instrument instrument, float level, std::uint32_t seed);

/// How the microphone hears the click: a gain, and for a room also a softer top and a
/// timing error of a fraction of a sample.
struct BleedPath {
    float gain = 0.0f;
    bool room = false;
};

/// A recording made of the sounds placed at whole sample positions, plus white noise.
class SyntheticRecording {
  public:
    explicit SyntheticRecording(std::size_t samples) : samples_(samples, 0.0f) {}

    void add(std::span<const float> sound, std::int64_t position, float gain = 1.0f);
    void addBleed(std::span<const float> click, std::int64_t position, const BleedPath& path);
    void addNoise(float rms, std::uint32_t seed); // none for rms 0

    const std::vector<float>& samples() const { return samples_; }

  private:
    std::vector<float> samples_;
};

/// The click the program plays for one beat: sound set `soundSet`, accent or not, at
/// `tempo`, with `subdivision` clicks per beat, as floats.
std::vector<float> clickBuffer(int soundSet, bool accent, int tempo, int subdivision);

} // namespace orvalin::test
