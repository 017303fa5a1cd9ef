// The listening path on synthetic recordings: every hit found, none invented, each within
// 1 ms of where its sound starts, with noise and with the click's own sound in the recording.
#include "synthetic_recording.h"
#include "timing/core/hit_listener.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>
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
    int subdivision;       // clicks per beat; the player hits every click
    float noise;           // RMS of the recording's noise
    BleedPath bleed;       // how loud the click comes back
    bool onTheClick;       // every hit exactly on its click, else offsets over -80..+80 ms
    bool silentBars;       // every second bar's clicks are muted
    double speedUpPercent; // the player's tempo above the click's, 0 for none
};

// Offsets in ms that the player's hits cycle through.
constexpr double kOffsets[] = {-80.0, -52.3, 17.9, -25.0, 0.0, 80.0, -7.7, 3.1, 41.5, -0.4};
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

class HitListenerCases : public testing::TestWithParam<ListenCase> {};

TEST_P(HitListenerCases, EveryHitFoundNoneInventedEachWithinOneMillisecond) {
    const ListenCase& c = GetParam();
    const double clickSpacing = 60.0 * kRate / c.tempo / c.subdivision;
    const auto clickAt = [&](int k) {
        return kLead + static_cast<std::int64_t>(std::llround(k * clickSpacing));
    };
    const auto muted = [&](int k) {
        return c.silentBars && (k / c.subdivision / kBeatsPerBar) % 2 == 1;
    };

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
        ASSERT_TRUE(listener.bleed().expect(isAccent ? accentSound : beatSound, clickAt(k)));
    }

    std::vector<std::int64_t> truth;
    const double speedUp = c.speedUpPercent / 100.0 * clickSpacing;
    for (int k = 0; k < kClicks; ++k) {
        const double offset =
            c.onTheClick || c.speedUpPercent > 0.0 ? 0.0 : kOffsets[k % std::size(kOffsets)];
        const auto at = clickAt(k) + static_cast<std::int64_t>(
                                         std::llround(offset * kRate / 1000.0 - k * speedUp));
        const auto sound = test::hitSound(c.instrument, kLevels[k % std::size(kLevels)],
                                          static_cast<std::uint32_t>(100 + k));
        recording.add(sound, at);
        truth.push_back(at);
    }
    recording.addNoise(c.noise, 99);

    // Blocks of uneven sizes, as a capture stream delivers them.
    std::span<const float> rest(recording.samples());
    for (std::size_t i = 0; !rest.empty(); ++i) {
        const std::size_t block = std::min(rest.size(), 1 + (i * 7919) % 1500);
        listener.push(rest.first(block));
        rest = rest.subspan(block);
    }

    ASSERT_EQ(found.onsets.size(), truth.size()) << "hits found vs played";
    double worst = 0.0;
    double sum = 0.0;
    for (std::size_t i = 0; i < truth.size(); ++i) {
        const double errorMs = (found.onsets[i] - static_cast<double>(truth[i])) * 1000.0 / kRate;
        EXPECT_LE(std::abs(errorMs), 1.0) << "hit " << i << " off by " << errorMs << " ms";
        worst = std::max(worst, std::abs(errorMs));
        sum += std::abs(errorMs);
    }
    std::printf("[ precision ] %-22s mean |error| %.3f ms, worst %.3f ms\n", c.name,
                sum / static_cast<double>(truth.size()), worst);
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
    testing::Values(
        ListenCase{"drum_quiet_room", Instrument::Drum, 100, 1, 0.001f, kNoBleed, false, false, 0},
        ListenCase{"clap_exact_bleed", Instrument::Clap, 100, 1, 0.003f, exact(0.3f), false, false,
                   0},
        ListenCase{"rim_room_bleed", Instrument::Rim, 110, 1, 0.001f, room(0.5f), false, false, 0},
        ListenCase{"string_room_bleed", Instrument::String, 120, 1, 0.002f, room(0.3f), false,
                   false, 0},
        ListenCase{"piano_room_bleed", Instrument::Piano, 90, 1, 0.001f, room(0.3f), false, false,
                   0},
        ListenCase{"drum_loud_bleed", Instrument::Drum, 100, 1, 0.001f, room(1.0f), false, false,
                   0},
        ListenCase{"clap_on_the_click", Instrument::Clap, 100, 1, 0.002f, exact(0.5f), true, false,
                   0},
        ListenCase{"rim_on_the_click", Instrument::Rim, 100, 1, 0.002f, room(0.5f), true, false, 0},
        ListenCase{"piano_on_loud_click", Instrument::Piano, 100, 1, 0.001f, room(1.0f), true,
                   false, 0},
        ListenCase{"drum_silent_bars", Instrument::Drum, 120, 1, 0.002f, room(0.5f), false, true,
                   0},
        ListenCase{"rim_speeding_up", Instrument::Rim, 100, 1, 0.002f, room(0.3f), false, false,
                   1.0},
        ListenCase{"drum_noisy", Instrument::Drum, 100, 1, 0.01f, kNoBleed, false, false, 0},
        ListenCase{"string_subdivisions", Instrument::String, 80, 3, 0.002f, room(0.3f), false,
                   false, 0},
        ListenCase{"clap_subdivisions_bleed", Instrument::Clap, 60, 4, 0.002f, exact(1.0f), false,
                   false, 0}),
    [](const testing::TestParamInfo<ListenCase>& param) { return std::string(param.param.name); });

} // namespace
} // namespace orvalin
