// SPDX-License-Identifier: GPL-3.0-or-later
#include "timing/core/onset_detector.h"

#include "timing/core/change_point.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace orvalin {
namespace {

// A hit's frame carries at least this many times the energy of each of the frames before it.
constexpr double kJumpRatio = 4.0;
// ... and this many times the noise floor of the recording (10 dB).
constexpr double kAboveNoise = 10.0;
// ... and this many times the energy of the click's bleed there: what cancellation leaves of
// a click in a real room stays well below it, a player's hit on the click does not. A click
// is brighter than most hits, and the bright part of what is left of it is relatively more.
constexpr double kAboveBleed = 0.03;
constexpr double kBrightAboveBleed = 0.1;
// What cancellation may leave of a click, relative to the click (-25 dB): the start of a hit
// is looked for in the recording measured against that, so a click's remains that begin
// just before a quiet hit do not take its place.
constexpr double kResidue = 0.003;
// How quickly the envelope of the subtracted click falls after it (about 5 ms) and before it
// (a few samples, where the fitted path reaches ahead of the click).
constexpr double kBleedDecay = 0.9955;
constexpr double kBleedLead = 0.7;
// The start picker's samples are measured against what may be there without a hit; a stretch
// well below that (digital silence, the last traces of a cancelled click) is all equally
// quiet, or the first trace after exact zeros would look like the hit's start.
constexpr double kQuietVariance = 0.01;
// Mean square below which nothing counts (-70 dBFS).
constexpr double kSilence = 1e-7;
// The noise floor follows a quieter frame at once and a louder one slowly (about a second).
constexpr double kFloorRise = 0.0015;
// Two hits closer than this are one hit (a 32nd note at 200 bpm is 37 ms).
constexpr double kRefractorySeconds = 0.030;
// The stretch searched for the start of the sound: before and after the revealing frame.
constexpr double kLookBackSeconds = 0.012;
constexpr double kLookAheadSeconds = 0.003;
// The DC blocker's pole: a cut-off near 15 Hz at 44.1 kHz.
constexpr float kDcPole = 0.998f;

std::size_t samplesOf(double seconds, int sampleRate) {
    return static_cast<std::size_t>(std::lround(seconds * sampleRate));
}

} // namespace

OnsetDetector::OnsetDetector(int sampleRate)
    : hop_(std::max<std::size_t>(16, samplesOf(0.00145, sampleRate))),
      lookBack_(samplesOf(kLookBackSeconds, sampleRate)),
      lookAhead_(samplesOf(kLookAheadSeconds, sampleRate)),
      refractoryFrames_(static_cast<int>(samplesOf(kRefractorySeconds, sampleRate) / hop_)),
      ring_(std::bit_ceil(lookBack_ + lookAhead_ + 2 * hop_)), bleedRing_(ring_.size()),
      ringMask_(ring_.size() - 1), window_(lookBack_ + lookAhead_ + hop_),
      envelope_(window_.size()) {}

void OnsetDetector::push(std::span<const float> samples, std::span<const float> bleed,
                         OnsetSink& sink) {
    const bool hasBleed = bleed.size() == samples.size();
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const float x = samples[i];
        const float y = x - dcInput_ + kDcPole * dcOutput_;
        dcInput_ = x;
        dcOutput_ = y;
        const float b = hasBleed ? bleed[i] : 0.0f;
        const auto at = static_cast<std::size_t>(position_) & ringMask_;
        ring_[at] = y;
        bleedRing_[at] = b * b;
        ++position_;
        whole_.add(y, b);
        // The slope: the bright start of a hit stands out against the dull ring of the notes
        // before it even where it adds little to their loudness.
        bright_.add(y - previousSample_, b - previousBleed_);
        previousSample_ = y;
        previousBleed_ = b;
        if (++frameFill_ == hop_)
            endFrame(sink);
        if (pendingFrame_ >= 0 &&
            position_ >= pendingFrame_ + static_cast<std::int64_t>(hop_ + lookAhead_))
            refine(sink);
    }
}

bool OnsetDetector::Measure::endFrame(std::size_t hop, double aboveBleed) {
    const double frame = energy / static_cast<double>(hop);
    const double frameBleed = bleed / static_cast<double>(hop);
    energy = 0.0;
    bleed = 0.0;
    if (noiseFloor < 0.0)
        noiseFloor = frame;
    const double before = *std::max_element(recent.begin(), recent.end());
    const bool jump = frame > kSilence && frame > kJumpRatio * before &&
                      frame > kAboveNoise * noiseFloor &&
                      frame > aboveBleed * std::max(frameBleed, previousBleed);
    recent[next] = frame;
    next = (next + 1) % recent.size();
    previousBleed = frameBleed;
    noiseFloor = frame < noiseFloor ? frame : noiseFloor + kFloorRise * (frame - noiseFloor);
    return jump;
}

void OnsetDetector::endFrame(OnsetSink& sink) {
    frameFill_ = 0;
    const bool loud = whole_.endFrame(hop_, kAboveBleed);
    const bool bright = bright_.endFrame(hop_, kBrightAboveBleed);
    const bool onset = quietFrames_ == 0 && (loud || bright);
    if (quietFrames_ > 0)
        --quietFrames_;
    if (onset) {
        if (pendingFrame_ >= 0)
            refine(sink);
        pendingFrame_ = position_ - static_cast<std::int64_t>(hop_);
        quietFrames_ = refractoryFrames_;
    }
}

void OnsetDetector::refine(OnsetSink& sink) {
    const std::int64_t end =
        std::min(position_, pendingFrame_ + static_cast<std::int64_t>(hop_ + lookAhead_));
    const std::int64_t begin =
        std::max<std::int64_t>(0, pendingFrame_ - static_cast<std::int64_t>(lookBack_));
    pendingFrame_ = -1;
    // The picker needs one contiguous stretch (the ring may wrap inside it), each sample
    // measured against the noise and what the click may have left there.
    const auto length = static_cast<std::size_t>(end - begin);
    const auto ringAt = [&](std::size_t i) {
        return static_cast<std::size_t>(begin + static_cast<std::int64_t>(i)) & ringMask_;
    };
    double envelope = 0.0;
    for (std::size_t i = length; i-- > 0;) {
        envelope = std::max(double{bleedRing_[ringAt(i)]}, kBleedLead * envelope);
        envelope_[i] = envelope;
    }
    envelope = 0.0;
    const double noise = std::max(whole_.noiseFloor, kSilence);
    for (std::size_t i = 0; i < length; ++i) {
        envelope = std::max(double{bleedRing_[ringAt(i)]}, kBleedDecay * envelope);
        const double expected = noise + kResidue * std::max(envelope, envelope_[i]);
        window_[i] = static_cast<float>(ring_[ringAt(i)] / std::sqrt(expected));
    }
    const std::size_t start =
        varianceChangePoint(std::span(window_.data(), length), 8, kQuietVariance);
    sink.onOnset(static_cast<double>(begin) + static_cast<double>(start));
}

} // namespace orvalin
