// SPDX-License-Identifier: GPL-3.0-or-later
// The listening path on synthetic recordings: every hit found, none invented, each within
// 1 ms of where its sound starts, with noise and with the click's own sound in the recording.
#include "synthetic_recording.h"
#include "timing/core/hit_listener.h"
#include "timing/core/hit_matcher.h"
#include "timing/core/timing_figures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>
#include <span>
#include <vector>

namespace orvalin {
namespace {

using test::BleedPath;
using test::Instrument;
using test::kRate;

struct ListenCase {
    const char* name;
    Instrument instrument;
    int tempo;
    int subdivision;                   // clicks per beat; the player hits every click
    float noise;                       // RMS of the recording's noise, 0 for digital silence
    BleedPath bleed;                   // how loud the click comes back
    std::span<const double> offsetsMs; // from its click, that the player's hits cycle through
    bool silentBars;                   // every second bar's clicks are muted
    double speedUpPercent;             // the player's tempo above the click's, 0 for none
};

// Offsets in ms that the player's hits cycle through: all over, on the click, just before it
// and just after it, where the click is still loud.
constexpr double kOffsets[] = {-80.0, -52.3, 17.9, -25.0, 0.0, 80.0, -7.7, 3.1, 41.5, -0.4};
constexpr double kOnTheClick[] = {0.0};
constexpr double kJustAfter[] = {0.5, 2.0, 5.0, 9.0};
constexpr double kJustBefore[] = {-0.3, -0.8, -1.2, -1.6, -2.5};
// Loudness of successive hits: accents and ghost notes.
constexpr float kLevels[] = {0.5f, 0.25f, 0.4f, 0.15f};
constexpr int kBeatsPerBar = 4;
constexpr int kClicks = 16;
constexpr std::int64_t kLead = kRate / 2; // the recording starts half a second before the click

class CollectOnsets : public OnsetSink {
  public:
    void onOnset(double position) override { onsets.push_back(position); }
    std::vector<double> onsets;
};

// A run of the case: what was played and what the listener found.
struct Session {
    std::vector<GridClick> grid;     // every click, seconds from the first
    std::vector<std::int64_t> truth; // where each hit's sound starts in the recording
    std::vector<double> onsets;      // what the listener found
};

Session listen(const ListenCase& c) {
    Session session;
    const double clickSpacing = 60.0 * kRate / c.tempo / c.subdivision;
    const auto clickAt = [&](int k) {
        return kLead + static_cast<std::int64_t>(std::llround(k * clickSpacing));
    };
    const auto muted = [&](int k) {
        return c.silentBars && (k / c.subdivision / kBeatsPerBar) % 2 == 1;
    };
    for (int k = 0; k < kClicks; ++k)
        session.grid.push_back({static_cast<double>(clickAt(k) - kLead) / kRate, k / c.subdivision,
                                k / c.subdivision % kBeatsPerBar + 1, muted(k)});

    test::SyntheticRecording recording(static_cast<std::size_t>(clickAt(kClicks) + kRate / 2));
    CollectOnsets found;
    HitListener listener(kRate, found);

    // The click plays each beat's buffer, its subdivision clicks mixed in; muted beats stay
    // silent. The listener is told each one, as the program knows them from their DAC times.
    const auto accent = test::clickBuffer(2, true, c.tempo, c.subdivision);
    const auto beat = test::clickBuffer(2, false, c.tempo, c.subdivision);
    const int accentSound = listener.bleed().addSound(std::span<const float>(accent));
    const int beatSound = listener.bleed().addSound(std::span<const float>(beat));
    for (int k = 0; k < kClicks; k += c.subdivision) {
        if (muted(k) || c.bleed.gain == 0.0f)
            continue;
        const bool isAccent = (k / c.subdivision) % kBeatsPerBar == 0;
        recording.addBleed(isAccent ? accent : beat, clickAt(k), c.bleed);
        EXPECT_TRUE(listener.bleed().expect(isAccent ? accentSound : beatSound, clickAt(k)));
    }

    const double speedUp = c.speedUpPercent / 100.0 * clickSpacing;
    for (int k = 0; k < kClicks; ++k) {
        const double offset = c.speedUpPercent > 0.0
                                  ? 0.0
                                  : c.offsetsMs[static_cast<std::size_t>(k) % c.offsetsMs.size()];
        const auto at = clickAt(k) + static_cast<std::int64_t>(
                                         std::llround(offset * kRate / 1000.0 - k * speedUp));
        const auto sound = test::hitSound(c.instrument, kLevels[k % std::size(kLevels)],
                                          static_cast<std::uint32_t>(100 + k));
        recording.add(sound, at);
        session.truth.push_back(at);
    }
    recording.addNoise(c.noise, 99);

    // Blocks of uneven sizes, as a capture stream delivers them.
    std::span<const float> rest(recording.samples());
    for (std::size_t i = 0; !rest.empty(); ++i) {
        const std::size_t block = std::min(rest.size(), 1 + (i * 7919) % 1500);
        listener.push(rest.first(block));
        rest = rest.subspan(block);
    }
    session.onsets = std::move(found.onsets);
    return session;
}

class HitListenerCases : public testing::TestWithParam<ListenCase> {};

TEST_P(HitListenerCases, EveryHitFoundNoneInventedEachWithinOneMillisecond) {
    const ListenCase& c = GetParam();
    const Session session = listen(c);

    ASSERT_EQ(session.onsets.size(), session.truth.size()) << "hits found vs played";
    double worst = 0.0;
    double sum = 0.0;
    for (std::size_t i = 0; i < session.truth.size(); ++i) {
        const double errorMs =
            (session.onsets[i] - static_cast<double>(session.truth[i])) * 1000.0 / kRate;
        EXPECT_LE(std::abs(errorMs), 1.0) << "hit " << i << " off by " << errorMs << " ms";
        worst = std::max(worst, std::abs(errorMs));
        sum += std::abs(errorMs);
    }
    std::printf("[ precision ] %-24s mean |error| %.3f ms, worst %.3f ms\n", c.name,
                sum / static_cast<double>(session.truth.size()), worst);
}

// The click alone, as loud as it gets, in every sound set, with and without subdivisions:
// through the room, straight from the sink's monitor, and from the monitor into digital
// silence (where the least the canceller leaves at a click's start is all a frame holds).
// The clicks step through every position against the detector's frames. Never a hit.
TEST(HitListenerBleed, TheClickAloneIsNeverAHit) {
    struct Path {
        const char* name;
        BleedPath bleed;
        float noise;
    };
    const Path paths[] = {{"room", {0.9f, true}, 0.001f},
                          {"monitor", {1.0f, false}, 0.001f},
                          {"monitor into digital silence", {1.0f, false}, 0.0f},
                          {"quieter monitor into digital silence", {0.4f, false}, 0.0f}};
    constexpr int kClicksHeard = 64; // one a sample further on than the last: every position
    for (int soundSet = 1; soundSet <= 5; ++soundSet) {
        for (const int subdivision : {1, 4}) {
            for (const Path& path : paths) {
                const int tempo = 140;
                const auto spacing = static_cast<std::int64_t>(60 * kRate / tempo);
                test::SyntheticRecording recording(
                    static_cast<std::size_t>((kClicksHeard + 1) * spacing));
                CollectOnsets found;
                HitListener listener(kRate, found);
                const auto accent = test::clickBuffer(soundSet, true, tempo, subdivision);
                const auto beat = test::clickBuffer(soundSet, false, tempo, subdivision);
                const int sounds[] = {listener.bleed().addSound(std::span<const float>(accent)),
                                      listener.bleed().addSound(std::span<const float>(beat))};
                for (int k = 0; k < kClicksHeard; ++k) {
                    const std::int64_t at = kLead / 4 + k * (spacing + 1);
                    recording.addBleed(k % 4 == 0 ? accent : beat, at, path.bleed);
                    ASSERT_TRUE(listener.bleed().expect(sounds[k % 4 == 0 ? 0 : 1], at));
                }
                recording.addNoise(path.noise, 5);
                listener.push(std::span<const float>(recording.samples()));
                EXPECT_TRUE(found.onsets.empty())
                    << "sound set " << soundSet << ", subdivision " << subdivision << ", "
                    << path.name << ": " << found.onsets.size() << " hits";
            }
        }
    }
}

// From the recording to the run's figures: a player who speeds up by 1 % of the click's
// interval per beat, through sounding and silent bars.
TEST(HitListenerFigures, APlayerWhoSpeedsUpThroughSilentBarsShowsItsDrift) {
    const ListenCase c{"", Instrument::Drum, 100, 1, 0.002f, {0.5f, true}, kOnTheClick, true, 1.0};
    const Session session = listen(c);
    std::vector<TimedHit> hits;
    for (const double onset : session.onsets) {
        const auto hit = matchHit(session.grid, (onset - static_cast<double>(kLead)) / kRate);
        ASSERT_TRUE(hit);
        hits.push_back(*hit);
    }
    ASSERT_EQ(hits.size(), static_cast<std::size_t>(kClicks));
    for (int k = 0; k < kClicks; ++k) {
        EXPECT_EQ(hits[k].beat, k);
        EXPECT_EQ(hits[k].barPosition, k % kBeatsPerBar + 1);
        EXPECT_NEAR(hits[k].offsetMs, -6.0 * k, 1.0); // 1 % of 600 ms per beat
    }
    const RunFigures figures = runFigures(hits);
    EXPECT_EQ(figures.all.hits, 16u);
    EXPECT_EQ(figures.muted.hits, 8u); // bars 2 and 4
    // The offsets fall 6 ms per hit, and the hits come every 594 ms: -606 ms per minute.
    EXPECT_NEAR(figures.all.driftMsPerMinute, -606.1, 2.0);
    EXPECT_NEAR(figures.muted.driftMsPerMinute, -606.1, 2.0);
    EXPECT_NEAR(figures.all.meanMs, -45.0, 1.0);
}

constexpr BleedPath kNoBleed{};
constexpr BleedPath exact(float gain) {
    return {gain, false};
}
constexpr BleedPath room(float gain) {
    return {gain, true};
}

INSTANTIATE_TEST_SUITE_P(
    Recordings, HitListenerCases,
    testing::Values(ListenCase{"drum_quiet_room", Instrument::Drum, 100, 1, 0.001f, kNoBleed,
                               kOffsets, false, 0},
                    ListenCase{"clap_exact_bleed", Instrument::Clap, 100, 1, 0.003f, exact(0.3f),
                               kOffsets, false, 0},
                    ListenCase{"rim_room_bleed", Instrument::Rim, 110, 1, 0.001f, room(0.5f),
                               kOffsets, false, 0},
                    ListenCase{"string_room_bleed", Instrument::String, 120, 1, 0.002f, room(0.3f),
                               kOffsets, false, 0},
                    ListenCase{"piano_room_bleed", Instrument::Piano, 90, 1, 0.001f, room(0.3f),
                               kOffsets, false, 0},
                    ListenCase{"drum_loud_bleed", Instrument::Drum, 100, 1, 0.001f, room(1.0f),
                               kOffsets, false, 0},
                    ListenCase{"clap_on_the_click", Instrument::Clap, 100, 1, 0.002f, exact(0.5f),
                               kOnTheClick, false, 0},
                    ListenCase{"rim_on_the_click", Instrument::Rim, 100, 1, 0.002f, room(0.5f),
                               kOnTheClick, false, 0},
                    ListenCase{"piano_on_loud_click", Instrument::Piano, 100, 1, 0.001f, room(1.0f),
                               kOnTheClick, false, 0},
                    ListenCase{"drum_silent_bars", Instrument::Drum, 120, 1, 0.002f, room(0.5f),
                               kOffsets, true, 0},
                    ListenCase{"rim_speeding_up", Instrument::Rim, 100, 1, 0.002f, room(0.3f),
                               kOffsets, false, 1.0},
                    ListenCase{"drum_noisy", Instrument::Drum, 100, 1, 0.01f, kNoBleed, kOffsets,
                               false, 0},
                    ListenCase{"string_subdivisions", Instrument::String, 80, 3, 0.002f, room(0.3f),
                               kOffsets, false, 0},
                    ListenCase{"clap_subdivisions_bleed", Instrument::Clap, 60, 4, 0.002f,
                               exact(1.0f), kOffsets, false, 0},
                    // Just after a click, straight from the sink's monitor into digital silence,
                    // and through a room.
                    ListenCase{"clap_just_after_digital_click", Instrument::Clap, 100, 1, 0.0f,
                               exact(1.0f), kJustAfter, false, 0},
                    ListenCase{"rim_just_after_digital_click", Instrument::Rim, 120, 1, 0.0f,
                               exact(0.7f), kJustAfter, false, 0},
                    ListenCase{"drum_just_after_room_click", Instrument::Drum, 100, 1, 0.001f,
                               room(1.0f), kJustAfter, false, 0},
                    ListenCase{"piano_just_after_room_click", Instrument::Piano, 90, 1, 0.001f,
                               room(0.5f), kJustAfter, false, 0},
                    ListenCase{"clap_just_before_digital_click", Instrument::Clap, 100, 1, 0.0f,
                               exact(1.0f), kJustBefore, false, 0},
                    ListenCase{"rim_just_before_room_click", Instrument::Rim, 100, 1, 0.001f,
                               room(1.0f), kJustBefore, false, 0},
                    ListenCase{"piano_just_before_room_click", Instrument::Piano, 100, 1, 0.001f,
                               room(1.0f), kJustBefore, false, 0}),
    [](const testing::TestParamInfo<ListenCase>& param) { return std::string(param.param.name); });

} // namespace
} // namespace orvalin
