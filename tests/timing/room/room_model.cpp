// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/timing/room/room_model.h"

#include "tests/timing/room/fft.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <random>

namespace orvalin::room {
namespace {

using Complex = std::complex<double>;

// A second-order section (RBJ cookbook), run over a signal in place.
struct Biquad {
    // The coefficients are stored already divided by a0, so run needs no division.
    double b0, b1, b2, a1, a2;

    static Biquad highPass(double hz, double q) {
        const double w = 2.0 * std::numbers::pi * hz / kRate;
        const double alpha = std::sin(w) / (2.0 * q);
        const double c = std::cos(w);
        const double a0 = 1.0 + alpha;
        return {(1.0 + c) / 2.0 / a0, -(1.0 + c) / a0, (1.0 + c) / 2.0 / a0, -2.0 * c / a0,
                (1.0 - alpha) / a0};
    }
    static Biquad lowPass(double hz, double q) {
        const double w = 2.0 * std::numbers::pi * hz / kRate;
        const double alpha = std::sin(w) / (2.0 * q);
        const double c = std::cos(w);
        const double a0 = 1.0 + alpha;
        return {(1.0 - c) / 2.0 / a0, (1.0 - c) / a0, (1.0 - c) / 2.0 / a0, -2.0 * c / a0,
                (1.0 - alpha) / a0};
    }
    static Biquad peak(double hz, double q, double gainDb) {
        const double w = 2.0 * std::numbers::pi * hz / kRate;
        const double alpha = std::sin(w) / (2.0 * q);
        const double c = std::cos(w);
        // Dividing by 40 gives the square root of the gain, because numerator and denominator each
        // contribute it once at the centre: for 5 dB g is about 1.33, and its square 1.78 is 5 dB.
        const double g = std::pow(10.0, gainDb / 40.0);
        const double a0 = 1.0 + alpha / g;
        return {(1.0 + alpha * g) / a0, -2.0 * c / a0, (1.0 - alpha * g) / a0, -2.0 * c / a0,
                (1.0 - alpha / g) / a0};
    }
    // The filter memory starts at zero on every call, so a signal has to be passed whole;
    // splitting it would restart the filter at each piece.
    void run(std::vector<float>& x) const {
        double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
        for (float& s : x) {
            const double y = b0 * s + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
            // The older values move back before the newer ones are overwritten, and y is stored in
            // full precision rather than as the rounded sample.
            x2 = x1;
            x1 = s;
            y2 = y1;
            y1 = y;
            s = static_cast<float>(y);
        }
    }
};

} // namespace

std::vector<float> impulseResponse(const Room& room, bool player, std::uint32_t seed) {
    // The tail runs for 1.2 times RT60, by which point it has decayed by 72 dB, so its cut end is
    // inaudible.
    const double tail = room.reverbSeconds > 0.0 ? room.reverbSeconds * 1.2 : 0.0;
    const auto air = static_cast<std::size_t>(std::lround(room.airSeconds * kRate));
    // The 20 ms after the impulse leave room for the speaker filters to ring. With 4 ms of air the
    // impulse sits at sample 176 of 1058.
    std::vector<float> direct(static_cast<std::size_t>(0.02 * kRate) + air, 0.0f);
    direct[air] = 1.0f;
    if (room.speaker && !player) {
        // A small speaker: nothing below 200 Hz, a resonance, little above 6 kHz; up to 18 dB
        // down at the ends of what the click holds.
        Biquad::highPass(220.0, 0.9).run(direct);
        Biquad::highPass(220.0, 0.6).run(direct);
        Biquad::peak(2500.0, 1.2, 5.0).run(direct);
        Biquad::lowPass(5500.0, 0.8).run(direct);
    }
    std::vector<float> response(direct.size() + static_cast<std::size_t>(tail * kRate), 0.0f);
    std::copy(direct.begin(), direct.end(), response.begin());
    // Returning here also keeps the decay below from dividing by a reverberation time of zero.
    if (tail <= 0.0)
        return response;

    // The diffuse tail: noise with an exponential decay (60 dB over RT60), starting a few ms
    // after the direct sound, low-passed ever more as it goes (air and walls take the top).
    std::mt19937 random(seed);
    std::normal_distribution<float> gauss(0.0f, 1.0f);
    const std::size_t start = air + static_cast<std::size_t>(0.003 * kRate);
    std::vector<float> diffuse(response.size(), 0.0f);
    // A fall of 60 dB is an amplitude ratio of 1000, so the exponent reaches ln 1000 after RT60.
    const double decay = std::log(1000.0) / (room.reverbSeconds * kRate);
    double lowState = 0.0;
    for (std::size_t i = start; i < diffuse.size(); ++i) {
        const double t = static_cast<double>(i - start);
        // The share of the old state kept per sample grows from 0.15 and stops at 0.9 after three
        // quarters of RT60, which darkens the tail steadily.
        const double cut = std::min(0.9, 0.15 + t / (room.reverbSeconds * kRate));
        lowState += (1.0 - cut) * (gauss(random) - lowState);
        // The decay is applied to the output only; inside the filter state it would build up from
        // sample to sample.
        diffuse[i] = static_cast<float>(lowState * std::exp(-decay * t));
    }
    double directEnergy = 0.0, diffuseEnergy = 0.0;
    for (std::size_t i = 0; i < direct.size(); ++i)
        directEnergy += static_cast<double>(direct[i]) * direct[i];
    for (const float d : diffuse)
        diffuseEnergy += static_cast<double>(d) * d;
    // The ratio compares energies, so the amplitude scale is its square root: 0.3 with equal
    // energies gives about 0.55.
    const double ratio = player ? room.playerReverbToDirect : room.reverbToDirect;
    const double scale = std::sqrt(ratio * directEnergy / std::max(diffuseEnergy, 1e-30));
    // Through the speaker too, for the click: the room hears what the speaker plays.
    if (room.speaker && !player) {
        Biquad::highPass(220.0, 0.9).run(diffuse);
        Biquad::highPass(220.0, 0.6).run(diffuse);
        Biquad::lowPass(5500.0, 0.8).run(diffuse);
    }
    for (std::size_t i = 0; i < response.size(); ++i)
        response[i] += static_cast<float>(scale * diffuse[i]);
    return response;
}

// Cuts the signal into blocks, multiplies the spectrum of each by that of the response, and adds
// the results at their block's place, where the tail of one overlaps the next.
std::vector<float> convolve(std::span<const float> signal, std::span<const float> response) {
    std::vector<float> out(signal.size(), 0.0f);
    if (signal.empty() || response.empty())
        return out;
    // The size must be a power of two for fft, and a block plus the response less one sample must
    // fit in it, or the end would wrap round onto the start. A response of 1058 gives n = 4096 and
    // blocks of 3039, which fill it exactly.
    std::size_t n = 1;
    while (n < 2 * response.size())
        n <<= 1;
    const std::size_t block = n - response.size() + 1;
    std::vector<Complex> h(n);
    for (std::size_t i = 0; i < response.size(); ++i)
        h[i] = response[i];
    // The response is transformed once and reused for every block.
    fft(h, false);
    std::vector<Complex> x(n);
    for (std::size_t at = 0; at < signal.size(); at += block) {
        // Clearing removes the previous block's result, which would otherwise remain in the zero
        // padding.
        std::fill(x.begin(), x.end(), Complex{});
        const std::size_t count = std::min(block, signal.size() - at);
        for (std::size_t i = 0; i < count; ++i)
            x[i] = signal[at + i];
        fft(x, false);
        for (std::size_t i = 0; i < n; ++i)
            x[i] *= h[i];
        fft(x, true);
        // The bound on the output drops whatever rings on past the end of the signal.
        for (std::size_t i = 0; i < n && at + i < out.size(); ++i)
            out[at + i] += static_cast<float>(x[i].real());
    }
    return out;
}

std::vector<float> pinkNoise(std::size_t samples, double rms, std::uint32_t seed) {
    std::mt19937 random(seed);
    std::normal_distribution<double> gauss(0.0, 1.0);
    std::vector<float> out(samples);
    // Paul Kellet's economy filter: white noise through three poles.
    double b0 = 0, b1 = 0, b2 = 0;
    double squares = 0.0;
    for (float& s : out) {
        const double white = gauss(random);
        b0 = 0.99765 * b0 + white * 0.0990460;
        b1 = 0.96300 * b1 + white * 0.2965164;
        b2 = 0.57000 * b2 + white * 1.0526913;
        const double pink = b0 + b1 + b2 + white * 0.1848;
        s = static_cast<float>(pink);
        // The power is summed before scaling, so the second pass can bring the noise to the
        // requested RMS as measured, whatever the filter's own gain.
        squares += pink * pink;
    }
    const double scale =
        rms / std::sqrt(squares / static_cast<double>(std::max<std::size_t>(samples, 1)));
    for (float& s : out)
        s = static_cast<float>(s * scale);
    return out;
}

} // namespace orvalin::room
