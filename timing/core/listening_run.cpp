// SPDX-License-Identifier: GPL-3.0-or-later
#include "timing/core/listening_run.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

namespace orvalin {
namespace {

// The bleed canceller fits each click from a few samples before it: the recording stops this
// far short of the next click that is not known yet.
constexpr std::int64_t kHorizonMargin = 64;
// Recording held back beyond this (the click stalled, its beats no longer come) is heard
// without waiting any longer.
constexpr double kLongestHold = 10.0;
// Where a click's own sound is looked for in the raw recording, from its DAC time.
constexpr double kEarliestArrival = -0.005;
constexpr double kLatestArrival = 0.300;
// Clicks found this close to the median delay agree with it.
constexpr double kAgreement = 0.002;

std::uint64_t hashOf(std::span<const std::int16_t> samples) {
    std::uint64_t hash = 1469598103934665603ull ^ samples.size();
    for (const std::int16_t s : samples) {
        hash ^= static_cast<std::uint16_t>(s);
        hash *= 1099511628211ull;
    }
    return hash;
}

} // namespace

ListeningRun::ListeningRun(int sampleRate, TimedHitSink& sink, bool calibrate)
    : sampleRate_(sampleRate), sink_(sink), listener_(sampleRate, *this), calibrate_(calibrate) {
    pending_.reserve(static_cast<std::size_t>(sampleRate * (kLongestHold + 2.0)));
    if (calibrate_)
        raw_.emplace(sampleRate);
}

int ListeningRun::clickSound(std::span<const std::int16_t> samples) {
    const std::uint64_t key = hashOf(samples);
    if (const auto known = sounds_.find(key); known != sounds_.end())
        return known->second;
    const int sound = listener_.bleed().addSound(samples);
    sounds_.emplace(key, sound);
    return sound;
}

void ListeningRun::beatStarted(const PlayedBeat& beat, int sound) {
    if (!runStart_)
        runStart_ = beat.dacStart;
    const std::size_t first = grid_.size();
    appendBeatClicks(beat, *runStart_, sampleRate_, grid_);
    if (calibrate_ && !beat.muted)
        for (std::size_t i = first; i < grid_.size(); ++i)
            soundingClicks_.push_back(*runStart_ + grid_[i].time);
    horizon_ = std::max(horizon_, beat.dacStart + static_cast<double>(beat.frames) / sampleRate_);
    if (sound >= 0) {
        if (origin_)
            listener_.bleed().expect(
                sound, std::llround((beat.dacStart - *origin_) * sampleRate_));
        else
            unexpected_.push_back({sound, beat.dacStart});
    }
    feed(false);
    matchReady(false);
}

void ListeningRun::setRecordingOrigin(double dacTime) {
    origin_ = dacTime;
    for (const auto& [sound, dacStart] : unexpected_)
        listener_.bleed().expect(sound, std::llround((dacStart - dacTime) * sampleRate_));
    unexpected_.clear();
    feed(false);
    matchReady(false);
}

void ListeningRun::record(std::span<const std::int16_t> samples) {
    for (const std::int16_t s : samples)
        peak_ = std::max(peak_, std::abs(static_cast<int>(s)));
    pending_.insert(pending_.end(), samples.begin(), samples.end());
    recorded_ += static_cast<std::int64_t>(samples.size());
    feed(false);
    matchReady(false);
}

void ListeningRun::feed(bool all) {
    if (!origin_)
        return;
    auto count = static_cast<std::int64_t>(pending_.size());
    if (!all) {
        const std::int64_t known =
            runStart_ ? std::llround((horizon_ - *origin_) * sampleRate_) - kHorizonMargin : 0;
        const auto overdue =
            count - static_cast<std::int64_t>(std::llround(kLongestHold * sampleRate_));
        count = std::clamp(std::max(known - heard_, overdue), std::int64_t{0}, count);
    }
    if (count == 0)
        return;
    const std::span<const std::int16_t> samples(pending_.data(), static_cast<std::size_t>(count));
    listener_.push(samples);
    if (raw_) {
        std::array<float, 512> converted{};
        for (std::size_t done = 0; done < samples.size();) {
            const std::size_t n = std::min(converted.size(), samples.size() - done);
            for (std::size_t i = 0; i < n; ++i)
                converted[i] = static_cast<float>(samples[done + i]) / 32768.0f;
            raw_->push(std::span<const float>(converted.data(), n), {}, rawOnsets_);
            done += n;
        }
    }
    heard_ += count;
    pending_.erase(pending_.begin(), pending_.begin() + count);
}

void ListeningRun::onOnset(double position) {
    unmatched_.push_back(dacTimeOf(position));
}

double ListeningRun::dacTimeOf(double position) const {
    return origin_.value_or(0.0) + position / sampleRate_;
}

void ListeningRun::matchReady(bool all) {
    if (!runStart_ || grid_.empty()) {
        if (all)
            unmatched_.clear();
        return;
    }
    const double lastClick = *runStart_ + grid_.back().time;
    std::size_t done = 0;
    for (; done < unmatched_.size(); ++done) {
        const double time = unmatched_[done];
        // The clicks on both sides of the hit must be known before the nearest is chosen.
        if (!all && time > lastClick)
            break;
        if (const std::optional<TimedHit> hit = matchHit(grid_, time - *runStart_)) {
            hits_.push_back(*hit);
            sink_.hitTimed(*hit);
        }
    }
    unmatched_.erase(unmatched_.begin(), unmatched_.begin() + static_cast<std::ptrdiff_t>(done));
}

void ListeningRun::finish() {
    feed(true);
    // The detector reports an onset a few ms of input after it: a little silence lets the
    // last one out.
    const std::vector<std::int16_t> silence(static_cast<std::size_t>(sampleRate_ / 50), 0);
    if (origin_)
        listener_.push(silence);
    matchReady(true);
}

std::optional<double> ListeningRun::roundTrip(std::size_t minimumClicks) const {
    if (!origin_)
        return std::nullopt;
    std::vector<double> delays;
    for (const double click : soundingClicks_) {
        for (const double position : rawOnsets_.positions) {
            const double delay = dacTimeOf(position) - click;
            if (delay >= kEarliestArrival && delay <= kLatestArrival) {
                delays.push_back(delay);
                break;
            }
        }
    }
    if (delays.size() < minimumClicks)
        return std::nullopt;
    std::vector<double> sorted = delays;
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(sorted.size() / 2),
                     sorted.end());
    const double median = sorted[sorted.size() / 2];
    const auto agreeing = static_cast<std::size_t>(std::count_if(
        delays.begin(), delays.end(), [median](double d) { return std::abs(d - median) <= kAgreement; }));
    if (agreeing < minimumClicks)
        return std::nullopt;
    return median * 1000.0;
}

} // namespace orvalin
