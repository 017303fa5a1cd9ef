// SPDX-License-Identifier: GPL-3.0-or-later
#include "timing/core/bleed_canceller.h"

#include "timing/core/prediction_filter.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace orvalin {
namespace {

// The stretch at a sound's start that the path is fitted to, and the length of the stretches
// subtracted one by one: samples are passed on soon after the sound covering them arrived.
constexpr std::size_t kPiece = 1024;
// Samples quieter than this at a sound's end are dropped (about -100 dBFS).
constexpr float kInaudible = 1e-5f;
// The stretch before a click that its whitening filter is made from (12 ms).
constexpr std::size_t kPast = 512;
// The recording is taken in slices no longer than a piece, so the ring never overflows.
constexpr std::size_t kRingSize = 4 * kPiece;

// The ridge follows how well the click is fitted: what a fit leaves over, relative to the
// recording, within these bounds. A click is smooth, so its copies a sample apart are nearly
// alike and the fit is ill-conditioned. Where the player's sound or noise is in the fit, the
// full ridge keeps the gains from chasing it; where the recording is the click and little
// else (a digital copy of it), a ridge that large would smear the path and leave the click's
// sharp first samples, and a trace just before them, in the recording.
constexpr double kMinRidge = 1e-10;
constexpr double kMaxRidge = 1e-6;

// How much of the pooled fits each new click keeps: about the last five clicks count.
constexpr double kPoolKeep = 0.8;

// Solves the small symmetric system a x = b in place of b by Gaussian elimination; false when
// it is singular.
template <std::size_t N>
bool solve(std::array<std::array<double, N>, N> a, std::array<double, N>& b) {
    for (std::size_t col = 0; col < N; ++col) {
        std::size_t pivot = col;
        for (std::size_t row = col + 1; row < N; ++row)
            if (std::abs(a[row][col]) > std::abs(a[pivot][col]))
                pivot = row;
        if (a[pivot][col] == 0.0)
            return false;
        std::swap(a[col], a[pivot]);
        std::swap(b[col], b[pivot]);
        for (std::size_t row = col + 1; row < N; ++row) {
            const double f = a[row][col] / a[col][col];
            for (std::size_t k = col; k < N; ++k)
                a[row][k] -= f * a[col][k];
            b[row] -= f * b[col];
        }
    }
    for (std::size_t col = N; col-- > 0;) {
        for (std::size_t k = col + 1; k < N; ++k)
            b[col] -= a[col][k] * b[k];
        b[col] /= a[col][col];
    }
    return true;
}

// Solves gram x = b in place of b, with a whisper of ridge (relative to the sound's energy)
// that keeps a nearly silent sound or a poor fit from blowing the gains up.
template <std::size_t N>
bool solveRidged(std::array<std::array<double, N>, N> gram, std::array<double, N>& b,
                 double ridge) {
    double trace = 0.0;
    for (std::size_t t = 0; t < N; ++t)
        trace += gram[t][t];
    for (std::size_t t = 0; t < N; ++t)
        gram[t][t] += ridge * trace + 1e-20;
    return solve(gram, b);
}

template <std::size_t N>
double dot(const std::array<double, N>& a, const std::array<double, N>& b) {
    double sum = 0.0;
    for (std::size_t i = 0; i < N; ++i)
        sum += a[i] * b[i];
    return sum;
}

} // namespace

BleedCanceller::BleedCanceller(std::size_t maxExpected)
    : maxExpected_(std::max<std::size_t>(1, maxExpected)), ring_(kRingSize), bleed_(kRingSize),
      ringMask_(kRingSize - 1), past_(kPast), whitenedSound_(kPiece) {
    expected_.reserve(maxExpected_);
}

int BleedCanceller::addSound(std::span<const float> samples) {
    std::size_t length = samples.size();
    while (length > 0 && std::abs(samples[length - 1]) < kInaudible)
        --length;
    sounds_.emplace_back(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(length));
    return static_cast<int>(sounds_.size() - 1);
}

int BleedCanceller::addSound(std::span<const std::int16_t> samples) {
    std::vector<float> converted(samples.size());
    std::transform(samples.begin(), samples.end(), converted.begin(),
                   [](std::int16_t s) { return static_cast<float>(s) / 32768.0f; });
    return addSound(std::span<const float>(converted));
}

void BleedCanceller::clearSounds() {
    expected_.clear();
    sounds_.clear();
}

bool BleedCanceller::expect(int sound, std::int64_t position) {
    if (sound < 0 || static_cast<std::size_t>(sound) >= sounds_.size() ||
        expected_.size() == maxExpected_)
        return false;
    const auto length = static_cast<std::int64_t>(sounds_[static_cast<std::size_t>(sound)].size());
    if (length == 0 || position + length + kLate <= passedOn_)
        return false;
    expected_.push_back({sound, position, 0, {}});
    return true;
}

void BleedCanceller::push(std::span<const float> samples, CleanSampleSink& sink) {
    while (!samples.empty()) {
        const std::size_t slice = std::min(samples.size(), kPiece);
        take(samples.first(slice));
        samples = samples.subspan(slice);
        subtractReadyPieces();
        passOn(sink);
    }
}

void BleedCanceller::take(std::span<const float> samples) {
    for (const float x : samples) {
        const auto at = static_cast<std::size_t>(received_) & ringMask_;
        ring_[at] = x;
        bleed_[at] = 0.0f;
        ++received_;
    }
}

void BleedCanceller::subtractReadyPieces() {
    for (std::size_t i = 0; i < expected_.size();) {
        Expected& e = expected_[i];
        const auto& sound = sounds_[static_cast<std::size_t>(e.sound)];
        const std::size_t pieces = (sound.size() + kPiece - 1) / kPiece;
        while (e.nextPiece < pieces) {
            const std::int64_t pieceEnd =
                e.start +
                static_cast<std::int64_t>(std::min(sound.size(), (e.nextPiece + 1) * kPiece));
            if (received_ < pieceEnd + kLate)
                break;
            if (e.nextPiece == 0)
                e.path = fitPath(sound, e.start);
            subtractPiece(sound, e.start, e.nextPiece, e.path);
            ++e.nextPiece;
        }
        if (e.nextPiece == pieces) {
            e = expected_.back();
            expected_.pop_back();
        } else {
            ++i;
        }
    }
}

BleedCanceller::Path BleedCanceller::fitPath(const std::vector<float>& sound, std::int64_t start) {
    const std::size_t length = std::min(sound.size(), kPiece);
    // The player's sound is noise to this fit, and a note the player holds is large noise.
    // Both sides of the fit go through the filter that predicts the recording from its last
    // 12 ms: the path stays the same, a held note nearly vanishes, the click stays.
    const std::int64_t first = std::max(passedOn_, start - kEarly);
    for (std::size_t i = 0; i < past_.size(); ++i)
        past_[i] =
            ring_[static_cast<std::size_t>(first - static_cast<std::int64_t>(past_.size() - i)) &
                  ringMask_];
    std::array<double, kWhitening + 1> whiten{};
    predictionErrorFilter(past_, whiten);
    for (std::size_t k = 0; k < length; ++k) {
        double sum = 0.0;
        for (std::size_t j = 0; j <= kWhitening && j <= k; ++j)
            sum += whiten[j] * sound[k - j];
        whitenedSound_[k] = sum;
    }
    const auto basis = [&](std::int64_t n, int tap) -> double {
        const std::int64_t k = n - start - (tap - kEarly);
        return k >= 0 && k < static_cast<std::int64_t>(length)
                   ? whitenedSound_[static_cast<std::size_t>(k)]
                   : 0.0;
    };
    const auto whitenedRecording = [&](std::int64_t n) {
        double sum = 0.0;
        for (std::size_t j = 0; j <= kWhitening; ++j)
            sum += whiten[j] *
                   ring_[static_cast<std::size_t>(n - static_cast<std::int64_t>(j)) & ringMask_];
        return sum;
    };

    // Up to where every tap still sees the first piece.
    const std::int64_t last = start + static_cast<std::int64_t>(length) - kEarly;
    Matrix gram{};
    Path cross{};
    double squares = 0.0;
    for (std::int64_t n = first; n < last; ++n) {
        const double x = whitenedRecording(n);
        squares += x * x;
        std::array<double, kTaps> c{};
        for (int t = 0; t < kTaps; ++t)
            c[t] = basis(n, t);
        for (int r = 0; r < kTaps; ++r) {
            cross[r] += c[r] * x;
            for (int t = 0; t < kTaps; ++t)
                gram[r][t] += c[r] * c[t];
        }
    }
    // The path from speaker to microphone stays put while what the player adds differs from
    // click to click: the fits of the recent clicks are pooled, each weighted by how little
    // its own fit left over, so a click the player played into counts less than a clean one.
    Path own = cross;
    const double left =
        std::max(solveRidged(gram, own, kMinRidge) ? squares - dot(own, cross) : squares, 0.0);
    const double weight = 1.0 / (left + 1e-9 * squares + 1e-30);
    for (int r = 0; r < kTaps; ++r) {
        pooledCross_[r] = kPoolKeep * pooledCross_[r] + weight * cross[r];
        for (int t = 0; t < kTaps; ++t)
            pooledGram_[r][t] = kPoolKeep * pooledGram_[r][t] + weight * gram[r][t];
    }
    pooledLeft_ = kPoolKeep * pooledLeft_ + weight * left;
    pooledSquares_ = kPoolKeep * pooledSquares_ + weight * squares;
    const double misfit = pooledLeft_ / (pooledSquares_ + 1e-30);
    Path gains = pooledCross_;
    if (!solveRidged(pooledGram_, gains, std::clamp(misfit, kMinRidge, kMaxRidge)))
        gains = {};
    return gains;
}

void BleedCanceller::subtractPiece(const std::vector<float>& sound, std::int64_t start,
                                   std::size_t piece, const Path& path) {
    const auto pieceBegin = static_cast<std::int64_t>(piece * kPiece);
    const auto pieceEnd = static_cast<std::int64_t>(std::min(sound.size(), (piece + 1) * kPiece));
    const std::int64_t first = std::max(passedOn_, start + pieceBegin - kEarly);
    const std::int64_t last = start + pieceEnd + kLate;
    for (std::int64_t n = first; n < last; ++n) {
        double fitted = 0.0;
        for (int t = 0; t < kTaps; ++t) {
            const std::int64_t k = n - start - (t - kEarly);
            if (k >= pieceBegin && k < pieceEnd)
                fitted += path[t] * sound[static_cast<std::size_t>(k)];
        }
        const auto at = static_cast<std::size_t>(n) & ringMask_;
        ring_[at] -= static_cast<float>(fitted);
        bleed_[at] += static_cast<float>(fitted);
    }
}

void BleedCanceller::passOn(CleanSampleSink& sink) {
    // A sample is final once no expected sound's remaining pieces can reach it.
    std::int64_t ready = received_;
    for (const Expected& e : expected_)
        ready = std::min(ready, e.start + static_cast<std::int64_t>(e.nextPiece * kPiece) - kEarly);
    while (passedOn_ < ready) {
        const auto at = static_cast<std::size_t>(passedOn_) & ringMask_;
        const auto count =
            static_cast<std::size_t>(std::min<std::int64_t>(ready - passedOn_, kRingSize - at));
        sink.take(std::span(ring_.data() + at, count), std::span(bleed_.data() + at, count));
        passedOn_ += static_cast<std::int64_t>(count);
    }
}

} // namespace orvalin
