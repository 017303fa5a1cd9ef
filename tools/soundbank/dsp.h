// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace orvalin::soundbank {

inline constexpr double kRate = 44100.0;
inline constexpr double kTwoPi = 2.0 * std::numbers::pi;

using Signal = std::vector<double>;

/// Deterministic white noise in [-1, 1) (xorshift64*), so every build makes the same bank.
class Noise {
  public:
    explicit Noise(std::uint64_t seed) : state_(seed | 1U) {}
    double next() {
        state_ ^= state_ >> 12;
        state_ ^= state_ << 25;
        state_ ^= state_ >> 27;
        const std::uint64_t bits = (state_ * 0x2545F4914F6CDD1DULL) >> 11;
        return static_cast<double>(bits) / static_cast<double>(1ULL << 52) - 1.0;
    }

  private:
    std::uint64_t state_;
};

/// A second-order filter with the usual audio cookbook designs.
class Biquad {
  public:
    static Biquad lowPass(double freq, double q) { return design(freq, q, Kind::Low); }
    static Biquad highPass(double freq, double q) { return design(freq, q, Kind::High); }
    static Biquad bandPass(double freq, double q) { return design(freq, q, Kind::Band); }

    double process(double x) {
        const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return y;
    }

  private:
    enum class Kind { Low, High, Band };
    static Biquad design(double freq, double q, Kind kind) {
        const double w = kTwoPi * freq / kRate;
        const double alpha = std::sin(w) / (2.0 * q);
        const double c = std::cos(w);
        const double a0 = 1.0 + alpha;
        Biquad f;
        switch (kind) {
        case Kind::Low:
            f.b0_ = f.b2_ = (1.0 - c) / 2.0 / a0;
            f.b1_ = (1.0 - c) / a0;
            break;
        case Kind::High:
            f.b0_ = f.b2_ = (1.0 + c) / 2.0 / a0;
            f.b1_ = -(1.0 + c) / a0;
            break;
        case Kind::Band:
            f.b0_ = alpha / a0;
            f.b1_ = 0.0;
            f.b2_ = -alpha / a0;
            break;
        }
        f.a1_ = -2.0 * c / a0;
        f.a2_ = (1.0 - alpha) / a0;
        return f;
    }

    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

/// A decaying sine partial: amplitude * exp(-t / decay) * sin(2 pi f t), starting at phase 0
/// so the attack is immediate without a step.
struct Partial {
    double freq;
    double amplitude;
    double decaySeconds;
};

inline void addPartials(Signal& out, const std::vector<Partial>& partials) {
    for (const Partial& p : partials)
        for (std::size_t k = 0; k < out.size(); ++k) {
            const double t = static_cast<double>(k) / kRate;
            out[k] += p.amplitude * std::exp(-t / p.decaySeconds) * std::sin(kTwoPi * p.freq * t);
        }
}

/// A sine whose frequency glides exponentially from `startFreq` to `endFreq` with time constant
/// `glideSeconds`, decaying with `decaySeconds`; the phase is accumulated so the glide is smooth.
inline void addGlide(Signal& out, double startFreq, double endFreq, double glideSeconds,
                     double amplitude, double decaySeconds) {
    double phase = 0.0;
    for (std::size_t k = 0; k < out.size(); ++k) {
        const double t = static_cast<double>(k) / kRate;
        const double freq = endFreq + (startFreq - endFreq) * std::exp(-t / glideSeconds);
        out[k] += amplitude * std::exp(-t / decaySeconds) * std::sin(phase);
        phase += kTwoPi * freq / kRate;
    }
}

} // namespace orvalin::soundbank
