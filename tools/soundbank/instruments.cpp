// SPDX-License-Identifier: GPL-3.0-or-later
#include "instruments.h"

#include <algorithm>
#include <functional>
#include <map>
#include <string>

namespace orvalin::soundbank {
namespace {

double seconds(std::size_t k) {
    return static_cast<double>(k) / kRate;
}

// Filtered noise with an exponential decay and a short rise that keeps the attack free of a
// step while the sound still starts within the first samples.
void addNoise(Signal& out, std::uint64_t seed, std::vector<Biquad> filters, double amplitude,
              double decaySeconds, double riseSeconds = 0.0002) {
    Noise noise(seed);
    for (std::size_t k = 0; k < out.size(); ++k) {
        double x = noise.next();
        for (Biquad& f : filters)
            x = f.process(x);
        const double t = seconds(k);
        const double rise = std::min(1.0, t / riseSeconds);
        out[k] += amplitude * rise * std::exp(-t / decaySeconds) * x;
    }
}

// Wood or a stick striking: a very short bright noise burst on top of the modes.
void addStrike(Signal& out, std::uint64_t seed, double amplitude, double brightness) {
    addNoise(out, seed, {Biquad::highPass(brightness, 0.7)}, amplitude, 0.0006, 0.00005);
}

Signal clave(std::size_t n) {
    Signal s(n);
    addPartials(s, {{2490, 1.0, 0.0058}, {4980, 0.10, 0.0030}, {1245, 0.05, 0.0060}});
    addStrike(s, 11, 0.25, 3000);
    return s;
}

Signal lowClave(std::size_t n) {
    Signal s(n);
    addPartials(s, {{1640, 1.0, 0.0078}, {3950, 0.14, 0.0040}, {820, 0.05, 0.0090}});
    addStrike(s, 12, 0.22, 2500);
    return s;
}

// Beads hitting the shell: a few grains of bright noise, each weaker than the one before.
Signal maracas(std::size_t n) {
    Signal s(n);
    const double grainStarts[] = {0.0, 0.006, 0.013, 0.021};
    const double grainLevels[] = {1.0, 0.55, 0.35, 0.2};
    Signal grains(n);
    for (int g = 0; g < 4; ++g)
        for (std::size_t k = 0; k < n; ++k) {
            const double t = seconds(k) - grainStarts[g];
            if (t >= 0)
                grains[k] += grainLevels[g] * std::min(1.0, t / 0.0002) * std::exp(-t / 0.006);
        }
    Noise noise(21);
    Biquad band = Biquad::bandPass(5200, 0.9);
    Biquad high = Biquad::highPass(2200, 0.7);
    for (std::size_t k = 0; k < n; ++k)
        s[k] = grains[k] * high.process(band.process(noise.next()));
    return s;
}

// The tick of a mechanical metronome: a sharp escapement click with bright short modes and the
// faint longer ring of the wooden case.
Signal metroClick(std::size_t n) {
    Signal s(n);
    addPartials(
        s, {{3150, 1.0, 0.0035}, {1880, 0.55, 0.0100}, {5350, 0.30, 0.0020}, {930, 0.15, 0.0700}});
    addStrike(s, 31, 0.45, 4000);
    return s;
}

// A hollow wooden block: one strong mode with weaker, faster inharmonic partials.
Signal woodBlock(std::size_t n, double f, double decay, std::uint64_t seed) {
    Signal s(n);
    addPartials(s, {{f, 1.0, decay},
                    {f * 2.57, 0.22, decay / 3},
                    {f * 4.13, 0.08, decay / 5},
                    {f * 0.51, 0.04, decay}});
    addStrike(s, seed, 0.2, 2500);
    return s;
}

// A bongo head: circular-membrane modes whose pitch drops slightly as the skin relaxes after
// the slap.
Signal bongo(std::size_t n, double f, double decay, std::uint64_t seed) {
    Signal s(n);
    addGlide(s, f * 1.12, f, 0.02, 1.0, decay);
    addGlide(s, f * 1.59 * 1.08, f * 1.59, 0.015, 0.45, decay / 2);
    addGlide(s, f * 2.14 * 1.05, f * 2.14, 0.012, 0.25, decay / 3.5);
    addPartials(s, {{f * 2.30, 0.15, decay / 4}});
    addNoise(s, seed, {Biquad::bandPass(3000, 0.8)}, 0.25, 0.0015, 0.0001);
    return s;
}

// Drum body plus the rattle of the snare wires.
Signal snare(std::size_t n) {
    Signal s(n);
    addGlide(s, 230, 190, 0.01, 0.9, 0.040);
    addGlide(s, 380, 330, 0.01, 0.45, 0.022);
    addNoise(s, 51, {Biquad::bandPass(5000, 0.6), Biquad::highPass(1500, 0.7)}, 1.6, 0.050);
    return s;
}

// A deep sine with a fast pitch drop and a small beater click.
Signal kick(std::size_t n) {
    Signal s(n);
    addGlide(s, 160, 52, 0.028, 1.0, 0.052);
    addNoise(s, 61, {Biquad::lowPass(3500, 0.7)}, 0.25, 0.0012, 0.00005);
    return s;
}

// Closed hi-hat: clashing inharmonic metal partials and bright noise, short decay.
Signal hat(std::size_t n) {
    Signal s(n);
    addPartials(s, {{3310, 0.20, 0.014},
                    {4870, 0.18, 0.014},
                    {6120, 0.16, 0.013},
                    {7930, 0.14, 0.012},
                    {9370, 0.12, 0.011},
                    {11240, 0.10, 0.010}});
    addNoise(s, 71, {Biquad::highPass(7000, 0.7), Biquad::highPass(7000, 0.7)}, 1.4, 0.016);
    return s;
}

// A quick upward pitch sweep with a couple of harmonics.
Signal zoom(std::size_t n) {
    Signal s(n);
    double phase = 0;
    for (std::size_t k = 0; k < n; ++k) {
        const double t = seconds(k);
        const double freq = 260.0 * std::pow(2000.0 / 260.0, std::min(t / 0.15, 1.0));
        const double env = std::exp(-t / 0.036);
        s[k] = env * (std::sin(phase) + 0.35 * std::sin(2 * phase) + 0.15 * std::sin(3 * phase));
        phase += kTwoPi * freq / kRate;
    }
    return s;
}

} // namespace

Signal synthesise(std::string_view name, std::size_t samples) {
    static const std::map<std::string, std::function<Signal(std::size_t)>, std::less<>> recipes{
        {"zoom", zoom},
        {"clave", clave},
        {"Maracas", maracas},
        {"Metro Click 1", metroClick},
        {"lowclave", lowClave},
        {"Wood2", [](std::size_t n) { return woodBlock(n, 790, 0.031, 41); }},
        {"Wood1", [](std::size_t n) { return woodBlock(n, 1090, 0.023, 42); }},
        {"Bongo2", [](std::size_t n) { return bongo(n, 430, 0.027, 43); }},
        {"Bongo1", [](std::size_t n) { return bongo(n, 300, 0.052, 44); }},
        {"Snare", snare},
        {"Kick", kick},
        {"hat", hat},
    };
    const auto it = recipes.find(name);
    return it == recipes.end() ? Signal{} : it->second(samples);
}

} // namespace orvalin::soundbank
