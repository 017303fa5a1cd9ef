// SPDX-License-Identifier: GPL-3.0-or-later
#include "timing/core/listening_run.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace orvalin {
namespace {

// The bleed canceller fits each click from a few samples before it: the recording stops this
// far short of the next click that is not expected yet.
constexpr std::int64_t kMargin = 64;
// Recording held back beyond this (the click stalled, its beats no longer come) is heard
// without waiting any longer.
constexpr double kLongestHold = 10.0;
// Where a click is looked for, from where the reports put it, and how much of it is compared.
constexpr double kEarliestDelay = -0.010;
constexpr double kLatestDelay = 0.100;
constexpr std::size_t kAttack = 384;
// Once the click was found a few times, it is looked for only this close to where they put it.
constexpr double kNearby = 0.002;
// A stretch this alike the click's attack (normalised correlation) is the click.
constexpr double kAlike = 0.9;
// See settleWaiting.
constexpr std::int64_t kExpectEarly = 1;
// A sound server may begin a recording with silence it made up and then its real sound in the
// middle of a click: that sudden start is no hit, nor is what the click's cut-off attack
// leaves. So nothing is heard before this much after the recording's first sound.
constexpr std::int64_t kSettle = static_cast<std::int64_t>(kAttack);
// How long before the reported stop of the click the recording is cut: the stop's time comes
// from the reports, and the cut itself must not be heard as a hit.
constexpr double kStopMargin = 0.050;
// Where the click is heard, the recording's origin is the median of what this many of the
// latest clicks found give.
constexpr std::size_t kHeardClicks = 9;
// Fewer clicks found than this may all be a player's hits on the click: the reports stand.
constexpr std::size_t kTrustedClicks = 3;
// Looking for a click that is not heard (headphones) is most of what listening costs: after
// this many misses in a row, it is looked for only at every so many clicks, enough to notice
// soon when the speakers come on.
constexpr int kMissesBeforeSparing = 8;
constexpr int kSparedLooks = 8;

std::uint64_t hashOf(std::span<const std::int16_t> samples) {
    std::uint64_t hash = 1469598103934665603ull ^ samples.size();
    for (const std::int16_t s : samples) {
        hash ^= static_cast<std::uint16_t>(s);
        hash *= 1099511628211ull;
    }
    return hash;
}

double median(std::vector<double> values) {
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

} // namespace

ListeningRun::ListeningRun(int sampleRate, TimedHitSink& sink)
    : sampleRate_(sampleRate), sink_(sink), listener_(sampleRate, *this) {
    pending_.reserve(static_cast<std::size_t>(sampleRate * (kLongestHold + 2.0)));
}

int ListeningRun::clickSound(std::span<const std::int16_t> samples) {
    const std::uint64_t key = hashOf(samples);
    if (const auto known = sounds_.find(key); known != sounds_.end())
        return known->second;
    const int sound = listener_.bleed().addSound(samples);
    sounds_.emplace(key, sound);
    if (static_cast<std::size_t>(sound) >= attacks_.size())
        attacks_.resize(static_cast<std::size_t>(sound) + 1);
    std::vector<float>& attack = attacks_[static_cast<std::size_t>(sound)];
    attack.resize(std::min(kAttack, samples.size()));
    std::transform(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(attack.size()),
                   attack.begin(), [](std::int16_t s) { return static_cast<float>(s); });
    return sound;
}

void ListeningRun::beatStarted(const PlayedBeat& beat, int sound) {
    if (!runStart_)
        runStart_ = beat.dacStart;
    appendBeatClicks(beat, *runStart_, sampleRate_, grid_);
    horizon_ = std::max(horizon_, beat.dacStart + static_cast<double>(beat.frames) / sampleRate_);
    if (sound >= 0 && static_cast<std::size_t>(sound) < attacks_.size())
        waiting_.push_back({sound, beat.dacStart});
    feed(false);
    matchReady(false);
}

void ListeningRun::setRecordingOrigin(double dacTime) {
    origin_ = dacTime;
    feed(false);
    matchReady(false);
}

void ListeningRun::setLatency(double roundTrip, double offset) {
    roundTrip_ = roundTrip;
    offset_ = offset;
}

double ListeningRun::heardOrigin() const {
    if (heardOrigins_.size() >= kTrustedClicks)
        return median(heardOrigins_);
    return origin_.value_or(0.0) + roundTrip_;
}

double ListeningRun::positionOf(double dacTime) const {
    return (dacTime - heardOrigin()) * sampleRate_;
}

void ListeningRun::record(std::span<const std::int16_t> samples) {
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const int level = std::abs(static_cast<int>(samples[i]));
        if (level > 0 && !soundStart_)
            soundStart_ = recorded_ + static_cast<std::int64_t>(i);
        peak_ = std::max(peak_, level);
    }
    pending_.insert(pending_.end(), samples.begin(), samples.end());
    recorded_ += static_cast<std::int64_t>(samples.size());
    feed(false);
    matchReady(false);
}

std::optional<double> ListeningRun::findClick(const Waiting& beat) {
    const std::vector<float>& attack = attacks_[static_cast<std::size_t>(beat.sound)];
    // Where the reports alone put the click, and the stretch it may be in: once clicks were
    // found, only close to where they put it.
    const double reported = (beat.dacStart - *origin_) * sampleRate_;
    const bool trusted = heardOrigins_.size() >= kTrustedClicks;
    const double centre = trusted ? positionOf(beat.dacStart) : reported;
    const auto first = static_cast<std::int64_t>(
        std::floor(centre + (trusted ? -kNearby : kEarliestDelay) * sampleRate_));
    const auto last = static_cast<std::int64_t>(
        std::ceil(centre + (trusted ? kNearby : kLatestDelay) * sampleRate_));
    if (first < heard_ || last + static_cast<std::int64_t>(attack.size()) > recorded_)
        return std::nullopt;
    if (missed_ >= kMissesBeforeSparing) {
        if (++passedOver_ < kSparedLooks)
            return std::nullopt;
        passedOver_ = 0;
    }
    double attackEnergy = 0.0;
    for (const float a : attack)
        attackEnergy += static_cast<double>(a) * a;
    if (attackEnergy <= 0.0)
        return std::nullopt;
    const std::int16_t* base = pending_.data() + (first - heard_);
    const auto lags = static_cast<std::size_t>(last - first + 1);
    double best = -1.0;
    std::size_t bestLag = 0;
    std::vector<double> scores(lags);
    double energy = 0.0;
    for (std::size_t i = 0; i < attack.size(); ++i)
        energy += static_cast<double>(base[i]) * base[i];
    for (std::size_t lag = 0; lag < lags; ++lag) {
        if (lag > 0) {
            const double gone = base[lag - 1];
            const double come = base[lag - 1 + attack.size()];
            energy = std::max(0.0, energy - gone * gone + come * come);
        }
        double cross = 0.0;
        for (std::size_t i = 0; i < attack.size(); ++i)
            cross += static_cast<double>(base[lag + i]) * attack[i];
        scores[lag] = energy > 0.0 ? cross / std::sqrt(energy * attackEnergy) : 0.0;
        if (scores[lag] > best) {
            best = scores[lag];
            bestLag = lag;
        }
    }
    if (best < kAlike) {
        missed_ = std::min(missed_ + 1, kMissesBeforeSparing);
        return std::nullopt; // not heard, or the player drowned it
    }
    missed_ = 0;
    // The peak between samples, from the parabola through it and its neighbours.
    double fraction = 0.0;
    if (bestLag > 0 && bestLag + 1 < lags) {
        const double a = scores[bestLag - 1];
        const double b = scores[bestLag];
        const double c = scores[bestLag + 1];
        const double curve = a - 2.0 * b + c;
        if (curve < 0.0)
            fraction = std::clamp(0.5 * (a - c) / curve, -0.5, 0.5);
    }
    const double found = static_cast<double>(first) + static_cast<double>(bestLag) + fraction;
    if (!listensAt(found))
        return std::nullopt; // its attack may be cut off: it would place the recording wrongly
    // Kept as the origin this click gives: unlike a delay from the reports, which wander by a
    // few ms, it stays put while input and output share a clock.
    heardOrigins_.push_back(beat.dacStart - found / sampleRate_);
    if (heardOrigins_.size() > kHeardClicks)
        heardOrigins_.erase(heardOrigins_.begin());
    return found;
}

void ListeningRun::settleWaiting(bool all) {
    std::size_t done = 0;
    for (; done < waiting_.size(); ++done) {
        const Waiting& beat = waiting_[done];
        const double latest =
            (beat.dacStart - *origin_ + kLatestDelay) * sampleRate_ + static_cast<double>(kAttack);
        if (!all && static_cast<double>(recorded_) < latest)
            break;
        // A click found in the recording is removed where it was found, told a sample early:
        // the correlation places a click that the room softened a little late.
        const std::optional<double> found = findClick(beat);
        const std::int64_t at =
            found ? std::llround(*found) - kExpectEarly : std::llround(positionOf(beat.dacStart));
        // Not removed where its sound is not listened to: removing a click that is not there
        // (the recording's made-up silence) would leave the click itself behind.
        if (listensAt(static_cast<double>(at)))
            listener_.bleed().expect(beat.sound, at);
    }
    waiting_.erase(waiting_.begin(), waiting_.begin() + static_cast<std::ptrdiff_t>(done));
}

void ListeningRun::feed(bool all) {
    if (!origin_)
        return;
    settleWaiting(all);
    auto count = static_cast<std::int64_t>(pending_.size());
    if (!all) {
        // Up to where the first click whose delay is still to be looked for may be, else the
        // next click, not known yet.
        const double until = waiting_.empty() ? horizon_ : waiting_.front().dacStart;
        const double earliest =
            std::min(positionOf(until), (until - *origin_ + kEarliestDelay) * sampleRate_);
        const std::int64_t known = runStart_ ? std::llround(earliest) - kMargin : 0;
        const auto overdue =
            count - static_cast<std::int64_t>(std::llround(kLongestHold * sampleRate_));
        count = std::clamp(std::max(known - heard_, overdue), std::int64_t{0}, count);
    }
    if (count == 0)
        return;
    listener_.push(std::span<const std::int16_t>(pending_.data(), static_cast<std::size_t>(count)));
    heard_ += count;
    pending_.erase(pending_.begin(), pending_.begin() + count);
}

bool ListeningRun::listensAt(double position) const {
    return soundStart_ && position >= static_cast<double>(*soundStart_ + kSettle);
}

void ListeningRun::onOnset(double position) {
    if (!listensAt(position))
        return;
    unmatched_.push_back(heardOrigin() + position / sampleRate_ - offset_);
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

void ListeningRun::finish(std::optional<double> stopDacTime) {
    const std::optional<double> cut =
        stopDacTime ? std::optional<double>(*stopDacTime - kStopMargin) : std::nullopt;
    if (origin_ && cut) {
        // The click was cut off there: what follows in the recording is not the player's.
        const std::int64_t end = std::llround(positionOf(*cut));
        const std::int64_t keep =
            std::clamp(end - heard_, std::int64_t{0}, static_cast<std::int64_t>(pending_.size()));
        pending_.resize(static_cast<std::size_t>(keep));
    }
    feed(true);
    // The detector reports an onset a few ms of input after it: a little silence lets the
    // last one out.
    if (origin_)
        listener_.push(std::vector<std::int16_t>(static_cast<std::size_t>(sampleRate_ / 50), 0));
    if (cut)
        std::erase_if(unmatched_, [&](double time) { return time > *cut; });
    matchReady(true);
}

std::optional<double> ListeningRun::measuredRoundTrip(std::size_t minimumClicks) const {
    if (!origin_ || heardOrigins_.size() < std::max(minimumClicks, kTrustedClicks))
        return std::nullopt;
    return *origin_ - median(heardOrigins_);
}

} // namespace orvalin
