// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/timing/core/synthetic_recording.h"
#include "timing/core/click_grid.h"
#include "timing/core/listening_run.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace orvalin {
namespace {

using test::kRate;

// Beats of 0.5 s (tempo 120) on a clock whose run starts at 10 s.
constexpr double kRunStart = 10.0;
// At 44100 frames a second this is 22050 frames, exactly half a second, so the beat starts
// computed from it carry no rounding.
constexpr std::int64_t kBeatFrames = kRate / 2;

// Bar positions count from 1: in 4/4, index 5 gives 5 % 4 + 1 = 2, and its DAC time is 10.0 + 5 *
// 22050 / 44100 = 12.5 s. The index must not be negative, as % could then give a position below 1.
PlayedBeat beatAt(std::int64_t index, int beatsPerBar, bool muted, int subdivision = 1) {
    PlayedBeat beat;
    beat.index = index;
    beat.barPosition = static_cast<int>(index % beatsPerBar) + 1;
    beat.muted = muted;
    beat.dacStart = kRunStart + static_cast<double>(index * kBeatFrames) / kRate;
    beat.frames = kBeatFrames;
    beat.subdivision = subdivision;
    return beat;
}

TEST(ClickGrid, EveryBeatAndSubdivisionClickMutedOnesIncluded) {
    struct Case {
        const char* name;
        std::int64_t frames;
        int subdivision;
        std::vector<double> offsets; // seconds from the beat
    };
    // The expected offsets are whole frames over the rate. 22051 frames split in five give 4410
    // per click with one frame left over, and a request for 40 clicks is held to ten, 2205 frames
    // apart.
    const std::vector<Case> cases{
        {"one click", 22050, 1, {0.0}},
        {"triplets of an odd byte count", 22050, 3, {0.0, 7350.0 / kRate, 14700.0 / kRate}},
        {"quintuplets: each made even",
         22051,
         5,
         {0.0, 4410.0 / kRate, 8820.0 / kRate, 13230.0 / kRate, 17640.0 / kRate}},
        {"out of range: at most ten",
         22050,
         40,
         {0.0, 2205.0 / kRate, 4410.0 / kRate, 6615.0 / kRate, 8820.0 / kRate, 11025.0 / kRate,
          13230.0 / kRate, 15435.0 / kRate, 17640.0 / kRate, 19845.0 / kRate}},
    };
    for (const Case& c : cases) {
        // Muting must change nothing but the flag: a silent beat still puts its clicks in the
        // grid, at the same times.
        for (const bool muted : {false, true}) {
            PlayedBeat beat;
            beat.index = 5;
            beat.barPosition = 2;
            beat.muted = muted;
            beat.dacStart = 12.0;
            beat.frames = c.frames;
            beat.subdivision = c.subdivision;
            std::vector<GridClick> grid;
            // The second argument is the run's start, so a beat at 12.0 s in a run begun at 10.0 s
            // has its first click at 2.0 s on the grid.
            appendBeatClicks(beat, 10.0, kRate, grid);
            // A wrong count has to stop the test here, because the loop below indexes the expected
            // offsets by grid position.
            ASSERT_EQ(grid.size(), c.offsets.size()) << c.name;
            for (std::size_t i = 0; i < grid.size(); ++i) {
                EXPECT_NEAR(grid[i].time, 2.0 + c.offsets[i], 1e-9) << c.name << " click " << i;
                EXPECT_EQ(grid[i].beat, 5) << c.name;
                EXPECT_EQ(grid[i].barPosition, 2) << c.name;
                EXPECT_EQ(grid[i].muted, muted) << c.name;
            }
        }
    }
}

// Each test declares its collector before the run that reports into it, so it is destroyed after
// the run.
class Collected final : public TimedHitSink {
  public:
    void hitTimed(const TimedHit& hit) override { hits.push_back(hit); }
    std::vector<TimedHit> hits;
};

// The upper clamp matters because 1.0 would scale to 32768, one more than 16 bits can hold; it
// becomes 32767 instead. The lower end needs no such step, as -1.0 gives exactly -32768.
std::vector<std::int16_t> asSamples(const std::vector<float>& floats) {
    std::vector<std::int16_t> out(floats.size());
    for (std::size_t i = 0; i < floats.size(); ++i)
        out[i] = static_cast<std::int16_t>(
            std::lround(std::clamp(floats[i], -1.0f, 32767.0f / 32768.0f) * 32768.0f));
    return out;
}

// A run of 4/4 at 120 with the second bar muted; the recording starts 0.3 s before the first
// click and arrives 25 ms after the DAC (the recording's latency, known to the run). The click
// bleeds in; the player hits around every beat, one hit exactly on a click.
struct Scenario {
    static constexpr int kBeats = 12;
    static constexpr double kRecordingStart = kRunStart - 0.3; // DAC time of sample 0
    // One offset per beat, indexed by beat number, negative for early. All stay far below 250 ms,
    // half a beat, so the nearest click to each hit is that of its own beat.
    std::vector<double> offsetsMs{0.0, 12.5,  -20.25, 33.0,  -7.75, 41.0,
                                  0.5, -35.0, -18.0,  -3.25, 9.0,   -15.5};
    std::vector<float> accent = test::clickBuffer(1, true, 120, 1);
    std::vector<float> ordinary = test::clickBuffer(1, false, 120, 1);

    // Beats 4 to 7, the second bar of 4/4 when beats count from 0.
    static bool muted(int beat) { return beat >= 4 && beat < 8; }

    std::vector<std::int16_t> recording() const {
        // The last click, at 15.5 s on the DAC clock, falls 5.8 s into the recording, so eight
        // seconds hold its whole hit with silence to spare.
        test::SyntheticRecording r(static_cast<std::size_t>(8 * kRate));
        for (int b = 0; b < kBeats; ++b) {
            const double click = kRunStart + b * 0.5;
            // Turns a DAC time into a sample index: the first click, 0.3 s in, lands on sample
            // 13230. Rounding is needed because 10.0 - 9.7 is not exact in binary and truncating
            // could land one sample early.
            const auto at = [](double dac) {
                return std::llround((dac - kRecordingStart) * kRate);
            };
            // A muted beat leaves no click in the recording, but the player's hit is still added
            // below.
            if (!muted(b))
                r.addBleed(b % 4 == 0 ? accent : ordinary, at(click), {0.3f, true});
            // Seeding by beat number gives every hit its own noise while keeping the recording
            // repeatable.
            const auto hit =
                test::hitSound(test::Instrument::Drum, 0.5f, static_cast<std::uint32_t>(b));
            r.add(hit, at(click + offsetsMs[static_cast<std::size_t>(b)] / 1000.0));
        }
        r.addNoise(0.0005f, 7);
        return asSamples(r.samples());
    }
};

// Feeds `recording` of the scenario as a sound server would: in blocks of 20 ms, each beat
// told when it starts to sound, before the recording of it arrives; after each block,
// `afterBlock` is given how many beats were told so far.
void playScenario(ListeningRun& run, const Scenario& scenario,
                  const std::vector<std::int16_t>& recording,
                  const std::function<void(int)>& afterBlock = {}) {
    const auto accent = asSamples(scenario.accent);
    const auto ordinary = asSamples(scenario.ordinary);
    // 882 samples. The first click at sample 13230 is the start of block 15, and later clicks
    // follow every 25 blocks, so each beat begins on a block border.
    const std::size_t block = kRate / 50;
    std::size_t given = 0;
    int told = 0;
    while (given < recording.size()) {
        const double recordedUntil = Scenario::kRecordingStart + static_cast<double>(given) / kRate;
        // The 10 ms margin keeps rounding in the sum from putting off a beat that starts exactly
        // with this block. It is shorter than a block, so a beat starting on the next border is
        // not told yet. A new block size or start time must keep beats on the borders.
        while (told < Scenario::kBeats && beatAt(told, 4, false).dacStart <= recordedUntil + 0.01) {
            const bool muted = Scenario::muted(told);
            // A muted beat passes -1 in place of a sound number, since nothing of it will be
            // heard.
            run.beatStarted(beatAt(told, 4, muted),
                            muted ? -1 : run.clickSound(told % 4 == 0 ? accent : ordinary));
            ++told;
        }
        const std::size_t n = std::min(block, recording.size() - given);
        run.record(std::span<const std::int16_t>(recording.data() + given, n));
        given += n;
        if (afterBlock)
            afterBlock(told);
    }
    run.finish();
}

TEST(ListeningRun, TimesEveryHitAgainstTheBeatsAsTheyComeMutedBeatsIncluded) {
    const Scenario scenario;
    Collected collected;
    ListeningRun run(kRate, collected);
    run.setRecordingOrigin(Scenario::kRecordingStart);
    const auto accent = asSamples(scenario.accent);
    EXPECT_EQ(run.clickSound(accent), run.clickSound(accent)) << "the same sound, one number";
    EXPECT_NE(run.clickSound(accent), run.clickSound(asSamples(scenario.ordinary)));

    playScenario(run, scenario, scenario.recording(), [&](int told) {
        for (const TimedHit& hit : collected.hits)
            EXPECT_LT(hit.beat, told) << "timed ahead of the clicks known so far";
    });

    ASSERT_EQ(collected.hits.size(), static_cast<std::size_t>(Scenario::kBeats));
    EXPECT_EQ(run.hits().size(), collected.hits.size());
    for (int b = 0; b < Scenario::kBeats; ++b) {
        const TimedHit& hit = collected.hits[static_cast<std::size_t>(b)];
        // An early hit is recorded before its click is told: beat 7's, at -35 ms, arrives nearly
        // two blocks ahead. Landing on the right beat shows that the run waited for that click.
        EXPECT_EQ(hit.beat, b);
        EXPECT_EQ(hit.barPosition, b % 4 + 1);
        EXPECT_EQ(hit.muted, Scenario::muted(b));
        EXPECT_NEAR(hit.offsetMs, scenario.offsetsMs[static_cast<std::size_t>(b)], 1.0)
            << "beat " << b;
        // Hit times count from the run's first click, not from the DAC clock's zero: beat 7 at -35
        // ms is about 3.465 s. The tolerance is tight because time and offset must describe the
        // same measured onset.
        EXPECT_NEAR(hit.time, b * 0.5 + hit.offsetMs / 1000.0, 1e-6);
    }
}

TEST(ListeningRun, ARecordingWhoseSoundBeginsInsideAClickInventsNoHit) {
    // Some servers start a recording with made-up silence and begin its sound where it
    // happens to be: here 1.6 ms into the second click, or 80 ms into it, or just before it.
    const Scenario scenario;
    // Sample 35280, 0.8 s into the recording.
    const auto secondClick = std::llround((kRunStart + 0.5 - Scenario::kRecordingStart) * kRate);
    for (const std::int64_t cut : {secondClick + 73, secondClick + 3528, secondClick - 20}) {
        std::vector<std::int16_t> recording = scenario.recording();
        // Everything before the cut becomes digital silence, which removes the first beat's click
        // and hit completely; hence no reported hit may belong to beat 0.
        std::fill(recording.begin(), recording.begin() + cut, std::int16_t{0});
        Collected collected;
        ListeningRun run(kRate, collected);
        run.setRecordingOrigin(Scenario::kRecordingStart);
        playScenario(run, scenario, recording);

        std::vector<bool> timed(Scenario::kBeats, false);
        for (const TimedHit& hit : collected.hits) {
            ASSERT_GE(hit.beat, 1) << "cut " << cut;
            // The player's hit on beat 1 is 12.5 ms late. An onset invented at the cut would show
            // there as about 1.7, 80 or -0.5 ms and fail this check.
            EXPECT_NEAR(hit.offsetMs, scenario.offsetsMs[static_cast<std::size_t>(hit.beat)], 1.0)
                << "cut " << cut << ", beat " << hit.beat << ": not one of the player's hits";
            timed[static_cast<std::size_t>(hit.beat)] = true;
        }
        // Beat 1 is not required, because the cut 80 ms after its click falls inside the sound of
        // its hit. From beat 2 on the recording is untouched, so every hit must be found.
        for (int b = 2; b < Scenario::kBeats; ++b)
            EXPECT_TRUE(timed[static_cast<std::size_t>(b)]) << "cut " << cut << ", beat " << b;
    }
}

TEST(ListeningRun, WithoutTheRecordingsOriginNothingIsTimed) {
    const Scenario scenario;
    const std::vector<std::int16_t> recording = scenario.recording();
    Collected collected;
    ListeningRun run(kRate, collected);
    for (int b = 0; b < Scenario::kBeats; ++b)
        run.beatStarted(beatAt(b, 4, false), -1);
    // The whole recording goes in as one block, after all beats have been told.
    run.record(recording);
    run.finish();
    EXPECT_TRUE(collected.hits.empty());
    EXPECT_EQ(run.recorded(), static_cast<std::int64_t>(recording.size()));
    // The hits are scaled to half of full scale, about 16384 in 16-bit steps, so the level is
    // measured even though nothing can be timed.
    EXPECT_GT(run.peak(), 1000);
}

TEST(ListeningRun, MeasuresTheRoundTripFromTheClickHeardInTheInput) {
    // The click alone, heard 23.4 ms later than the reports say, nobody playing.
    const auto accent = test::clickBuffer(1, true, 120, 1);
    const auto ordinary = test::clickBuffer(1, false, 120, 1);
    constexpr double kDelay = 0.0234;
    test::SyntheticRecording r(static_cast<std::size_t>(8 * kRate));
    for (int b = 0; b < 12; ++b)
        r.addBleed(b % 4 == 0 ? accent : ordinary,
                   std::llround((kRunStart + b * 0.5 + kDelay - Scenario::kRecordingStart) * kRate),
                   {0.4f, true});
    r.addNoise(0.0005f, 3);
    Collected collected;
    ListeningRun run(kRate, collected);
    // The origin leaves out the delay on purpose, so every click appears 23.4 ms after its
    // reported time and that gap is what the run has to measure.
    run.setRecordingOrigin(Scenario::kRecordingStart);
    EXPECT_FALSE(run.measuredRoundTrip().has_value());
    const auto accentSamples = asSamples(accent);
    const auto ordinarySamples = asSamples(ordinary);
    for (int b = 0; b < 12; ++b)
        run.beatStarted(beatAt(b, 4, false),
                        run.clickSound(b % 4 == 0 ? accentSamples : ordinarySamples));
    run.record(asSamples(r.samples()));
    run.finish();
    const auto roundTrip = run.measuredRoundTrip();
    ASSERT_TRUE(roundTrip.has_value());
    // 50 microseconds is about 2.2 samples, which leaves room for placing clicks on whole samples
    // and for the fraction of a sample the room path adds.
    EXPECT_NEAR(*roundTrip, kDelay, 0.00005);
    EXPECT_TRUE(collected.hits.empty()) << "the click is no hit";
}

} // namespace
} // namespace orvalin
