// SPDX-License-Identifier: GPL-3.0-or-later
#include "synthetic_recording.h"

#include "engine/beat_length.h"
#include "engine/metronome_state.h"
#include "engine/working_waves.h"

#include <cmath>
#include <cstring>
#include <numbers>
#include <random>

namespace orvalin::test {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
// 13230 samples. The multiplication has to come first, as 3 / 10 alone is 0 in integers.
constexpr std::size_t kHitLength = kRate * 3 / 10;

double seconds(std::size_t n) {
    return static_cast<double>(n) / kRate;
}

// Scales the sound to its level and fades its last 30 ms out, so that it does not stop with a
// click of its own.
void finish(std::vector<float>& sound, float level) {
    // 1323 samples. The loop walks back from the end: the last sample is multiplied by 0, the one
    // before it by 1/1323, and so on up to nearly 1. The second bound covers sounds shorter than
    // the fade.
    const std::size_t fade = kRate * 3 / 100;
    for (std::size_t i = 0; i < fade && i < sound.size(); ++i)
        sound[sound.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
    // The peak is taken after the fade, so the finished sound reaches the level even if its
    // loudest sample was in the faded part.
    float peak = 0.0f;
    for (const float x : sound)
        peak = std::max(peak, std::abs(x));
    // A silent sound stays as it is, which avoids dividing by zero.
    if (peak > 0.0f)
        for (float& x : sound)
            x *= level / peak;
}

// A kick: a sine falling from 150 to 55 Hz under a decay, and a short beater noise.
std::vector<float> drum(std::mt19937& random) {
    std::normal_distribution<float> noise(0.0f, 1.0f);
    std::vector<float> out(kHitLength);
    double phase = 0.0;
    for (std::size_t n = 0; n < out.size(); ++n) {
        const double t = seconds(n);
        // The pitch changes with time, so the phase is summed sample by sample; the sine of
        // frequency times time would give a different pitch. The frequency is 150 Hz at the start
        // and about 90 Hz after 30 ms.
        phase += kTwoPi * (55.0 + 95.0 * std::exp(-t / 0.03)) / kRate;
        out[n] = static_cast<float>(std::sin(phase) * std::exp(-t / 0.08) +
                                    0.5 * noise(random) * std::exp(-t / 0.003));
    }
    return out;
}

// Three bursts of bright noise 9 ms apart, then a short reverberant tail.
std::vector<float> clap(std::mt19937& random) {
    std::normal_distribution<float> noise(0.0f, 1.0f);
    std::vector<float> out(kHitLength);
    float previous = 0.0f;
    for (std::size_t n = 0; n < out.size(); ++n) {
        const double t = seconds(n);
        // The tail starts together with the first burst and lies under all three.
        double envelope = 0.25 * std::exp(-t / 0.04);
        for (int burst = 0; burst < 3; ++burst) {
            const double since = t - 0.009 * burst;
            // A burst adds nothing before its own start at 0, 9 or 18 ms. Without this test the
            // exponential would grow backwards in time: the third burst would add about 1340 at
            // the first sample.
            if (since >= 0.0)
                envelope += std::exp(-since / 0.0025);
        }
        const float white = noise(random);
        // Taking away 0.7 of the previous noise sample brightens the sound: the lowest frequencies
        // are scaled by 0.3, the highest by 1.7.
        out[n] = static_cast<float>(envelope) * (white - 0.7f * previous);
        previous = white;
    }
    return out;
}

// A stick on the rim: a sharp click over two ringing partials.
std::vector<float> rim(std::mt19937& random) {
    std::normal_distribution<float> noise(0.0f, 1.0f);
    std::vector<float> out(kHitLength);
    for (std::size_t n = 0; n < out.size(); ++n) {
        const double t = seconds(n);
        // Both partials start at zero, so the noise, which dies away in under a millisecond,
        // supplies the sharp start.
        out[n] = static_cast<float>(
            (0.7 * std::sin(kTwoPi * 830.0 * t) + 0.5 * std::sin(kTwoPi * 1720.0 * t)) *
                std::exp(-t / 0.02) +
            0.8 * noise(random) * std::exp(-t / 0.0008));
    }
    return out;
}

// Karplus-Strong: a burst of noise circulating in a delay line of one period of G3.
std::vector<float> string(std::mt19937& random) {
    std::uniform_real_distribution<float> noise(-1.0f, 1.0f);
    // 44100 / 196 is exactly 225 samples.
    const std::size_t period = kRate / 196;
    std::vector<float> line(period);
    for (float& x : line)
        x = noise(random);
    std::vector<float> out(kHitLength);
    std::size_t at = 0;
    for (float& sample : out) {
        const std::size_t next = (at + 1) % period;
        sample = line[at];
        // The sample has been read out before its place is overwritten with the damped mean of
        // itself and its neighbour. The two weights add up to 0.996, so the string loses a little
        // on every pass, high frequencies fastest.
        line[at] = 0.498f * (line[at] + line[next]);
        at = next;
    }
    return out;
}

// A hammer's 1 ms rise into slightly stretched partials of A3 that fade, the highest first.
std::vector<float> piano(std::mt19937& random) {
    // The seed changes only the phases of the partials, not their pitch or decay.
    std::uniform_real_distribution<double> phase(0.0, kTwoPi);
    std::array<double, 8> phases{};
    for (double& p : phases)
        p = phase(random);
    std::vector<float> out(kHitLength);
    for (std::size_t n = 0; n < out.size(); ++n) {
        const double t = seconds(n);
        double sum = 0.0;
        for (int k = 1; k <= 8; ++k) {
            // The stretch grows with the partial: the eighth lies near 1782 Hz instead of 1760.
            const double f = 220.0 * k * std::sqrt(1.0 + 0.0004 * k * k);
            sum += std::sin(kTwoPi * f * t + phases[static_cast<std::size_t>(k - 1)]) *
                   std::exp(-t * (2.0 + 3.0 * k)) / k;
        }
        // With random phases the sum rarely starts at zero, so the rise prevents a jump at the
        // first sample. It reaches full level after 45 samples.
        out[n] = static_cast<float>(sum * std::min(1.0, t / 0.001));
    }
    return out;
}

} // namespace

std::string_view nameOf(Instrument instrument) {
    switch (instrument) {
    case Instrument::Drum:
        return "drum";
    case Instrument::Clap:
        return "clap";
    case Instrument::Rim:
        return "rim";
    case Instrument::String:
        return "string";
    case Instrument::Piano:
        return "piano";
    }
    // Reached only by a value outside the enumeration.
    return "?";
}

// Each call starts a new generator, so the same instrument, level and seed give the same sound.
std::vector<float> hitSound(Instrument instrument, float level, std::uint32_t seed) {
    std::mt19937 random(seed);
    std::vector<float> sound;
    switch (instrument) {
    case Instrument::Drum:
        sound = drum(random);
        break;
    case Instrument::Clap:
        sound = clap(random);
        break;
    case Instrument::Rim:
        sound = rim(random);
        break;
    case Instrument::String:
        sound = string(random);
        break;
    case Instrument::Piano:
        sound = piano(random);
        break;
    }
    finish(sound, level);
    return sound;
}

// Mixes into what is already there. Parts outside the recording are dropped, so a sound at
// position -5 loses its first five samples. The index stays signed until checked, as a negative
// one would wrap to a huge unsigned number.
void SyntheticRecording::add(std::span<const float> sound, std::int64_t position, float gain) {
    for (std::size_t i = 0; i < sound.size(); ++i) {
        const std::int64_t at = position + static_cast<std::int64_t>(i);
        if (at >= 0 && at < static_cast<std::int64_t>(samples_.size()))
            samples_[static_cast<std::size_t>(at)] += gain * sound[i];
    }
}

void SyntheticRecording::addBleed(std::span<const float> click, std::int64_t position,
                                  const BleedPath& path) {
    if (!path.room) {
        add(click, position, path.gain);
        return;
    }
    // A speaker and microphone that soften the top, 0.37 samples late.
    std::vector<float> heard(click.size() + 1);
    float low = 0.0f;
    float before = 0.0f;
    for (std::size_t i = 0; i < heard.size(); ++i) {
        // The extra zero after the click's end lets the delayed share of its last sample through.
        const float x = i < click.size() ? click[i] : 0.0f;
        low += 0.6f * (x - low);
        // Mixing 63 percent of this filtered sample with 37 percent of the one before it gives the
        // delay of a fraction of a sample.
        heard[i] = 0.63f * low + 0.37f * before;
        before = low;
    }
    add(heard, position, path.gain);
}

void SyntheticRecording::addNoise(float rms, std::uint32_t seed) {
    if (rms <= 0.0f)
        return; // digital silence
    std::mt19937 random(seed);
    std::normal_distribution<float> noise(0.0f, rms);
    for (float& x : samples_)
        x += noise(random);
}

std::vector<float> clickBuffer(int soundSet, bool accent, int tempo, int subdivision) {
    MetronomeState state;
    state.tempo = tempo;
    state.beatBytes = beatBytesForTempo(tempo);
    state.soundSet = soundSet;
    state.subdivision = subdivision;
    WorkingWaves waves;
    makewfirst(waves, state, subdivision);
    // The state must be filled in and the waves made from it before a beat can be taken from them.
    const auto bytes = waves.beatBuffer(accent, state.beatBytes);
    std::vector<float> out(bytes.size() / 2);
    for (std::size_t i = 0; i < out.size(); ++i) {
        std::int16_t s;
        // Copying the two bytes avoids reading a byte buffer through a 16-bit pointer, which could
        // break alignment or aliasing rules.
        std::memcpy(&s, bytes.data() + 2 * i, 2);
        // The range becomes -1.0 up to just under 1.0. A float holds every such value exactly, so
        // scaling back by 32768 returns the same samples.
        out[i] = static_cast<float>(s) / 32768.0f;
    }
    return out;
}

} // namespace orvalin::test
