// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/audio_format.h"
#include "engine/beat_report_out.h"
#include "engine/fake_audio_out.h"
#include "engine/metronome_state.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace orvalin {
namespace {

// Keeps what the listener is told. Its log is shared with the fixture's buffer-done handler, so
// one string shows the order of listener calls and panel notifications.
class Recorder final : public BeatListener {
  public:
    int beatQueued(std::span<const std::int16_t> samples) override {
        // The span is only a view, so the samples are copied to be compared after the call. The
        // tag returned is ten times the number of beats announced so far: 10 for the first, 20 for
        // the second. A report carrying the wrong beat's tag therefore stands out.
        queued.emplace_back(samples.begin(), samples.end());
        return static_cast<int>(queued.size()) * 10;
    }
    void beatStarted(const BeatReport& beat) override {
        started.push_back(beat);
        log += "start" + std::to_string(beat.index) + " ";
    }
    void clickStopped(std::optional<double> stop) override {
        log += "end ";
        stopTime = stop;
    }
    std::optional<double> stopTime;

    std::vector<std::vector<std::int16_t>> queued;
    std::vector<BeatReport> started;
    std::string log;
};

// Puts the reporting output between the test and a fake device, with both time sources under the
// test's control. The device and the two times are declared before the output, which refers to
// them, and the lambdas read the times afresh at each call. Three beats to the bar make the fourth
// beat wrap to position 1.
struct Fixture {
    FakeAudioOut device;
    double endTime = 0.0;
    double clock = 0.0;
    BeatReportOut out{device, [this] { return endTime; }, [this] { return clock; }};
    MetronomeState state;
    Recorder recorder;
    std::string panelLog;

    Fixture() {
        state.beatsPerMeasure = 3;
        state.subdivision = 2;
        out.setState(&state);
        out.setListener(&recorder);
        out.setBufferDoneHandler([this] {
            panelLog += "done ";
            recorder.log += "panel ";
        });
    }

    void writeBeat(std::size_t frames, bool silent) {
        std::vector<std::uint8_t> bytes(frames * 2, 0);
        // One nonzero sample is enough to make a beat count as sounding; a buffer of zeros is what
        // gets reported as muted.
        if (!silent)
            bytes[2] = 7; // sample 1 is 7
        ASSERT_TRUE(out.write(bytes.data(), bytes.size()));
    }
    // The device finishes its oldest buffer, whose last sample reaches the DAC at `end`.
    void finish(double end) {
        // The end time must be in place before the device finishes the buffer, because it is read
        // during the notification that this sets off.
        endTime = end;
        device.finishNext();
    }
};

TEST(BeatReportOut, ReportsEachBeatAsItStartsWithItsPlaceMutedFlagAndTag) {
    Fixture f;
    ASSERT_TRUE(f.out.open());
    f.writeBeat(1000, false);
    f.writeBeat(1000, true);
    f.writeBeat(2000, false);
    f.writeBeat(1000, false);
    // Everything reaches the device as written.
    ASSERT_EQ(f.device.writes().size(), 4u);
    EXPECT_EQ(f.device.writes()[0].bytes[2], 7);
    EXPECT_EQ(f.device.writes()[1].bytes, std::vector<std::uint8_t>(2000, 0));
    // The listener sees each sounding beat's samples, a muted one as none.
    ASSERT_EQ(f.recorder.queued.size(), 4u);
    EXPECT_EQ(f.recorder.queued[0].size(), 1000u);
    EXPECT_EQ(f.recorder.queued[0][1], 7);
    EXPECT_TRUE(f.recorder.queued[1].empty());
    EXPECT_TRUE(f.recorder.started.empty()) << "nothing sounds before the first buffer ends";

    // The first buffer ends: it started (frames - 1) samples earlier, the next one right after.
    f.finish(5.0);
    // One finish yields two reports. The end time of the first buffer fixes its own start and also
    // that of the second, which is already queued behind it. Both reach the listener before the
    // panel's handler runs.
    ASSERT_EQ(f.recorder.started.size(), 2u);
    EXPECT_EQ(f.recorder.log, "start0 start1 panel ");
    f.finish(5.0 + 1000.0 / kSampleRate);
    // The third buffer is 2000 frames long, so its last sample comes 2000 sample periods after the
    // second one's, at 3000 past the first end.
    f.finish(5.0 + 3000.0 / kSampleRate);
    ASSERT_EQ(f.recorder.started.size(), 4u);

    struct Expected {
        int barPosition;
        bool muted;
        double dacStart;
        std::int64_t frames;
        int tag;
    };
    // The end time belongs to a buffer's last sample, so 1000 frames ending at 5.0 began 999
    // sample periods earlier and the next beat begins one period after 5.0. The third beat follows
    // the second's 1000 frames at 1001, and the fourth follows another 2000 at 3001.
    const std::vector<Expected> expected{
        {1, false, 5.0 - 999.0 / kSampleRate, 1000, 10},
        {2, true, 5.0 + 1.0 / kSampleRate, 1000, 20},
        {3, false, 5.0 + 1001.0 / kSampleRate, 2000, 30},
        {1, false, 5.0 + 3001.0 / kSampleRate, 1000, 40},
    };
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const BeatReport& beat = f.recorder.started[i];
        EXPECT_EQ(beat.index, static_cast<std::int64_t>(i));
        EXPECT_EQ(beat.barPosition, expected[i].barPosition) << i;
        EXPECT_EQ(beat.muted, expected[i].muted) << i;
        EXPECT_NEAR(beat.dacStart, expected[i].dacStart, 1e-9) << i;
        EXPECT_EQ(beat.frames, expected[i].frames) << i;
        EXPECT_EQ(beat.subdivision, 2) << i;
        EXPECT_EQ(beat.tag, expected[i].tag) << i;
    }
    // Three buffers finished, so there are three notifications, although four beats were reported:
    // the fourth has started but not ended.
    EXPECT_EQ(f.panelLog, "done done done ");
}

TEST(BeatReportOut, ACloseEndsTheRunAndTheNextOneCountsFromZero) {
    Fixture f;
    f.out.close();
    EXPECT_EQ(f.recorder.log, "") << "no run, no end";
    ASSERT_TRUE(f.out.open());
    // Opening alone does not begin a run; it takes written beats.
    EXPECT_FALSE(f.out.running());
    f.writeBeat(500, false);
    f.writeBeat(500, false);
    EXPECT_TRUE(f.out.running());
    f.finish(1.0);
    f.clock = 1.25;
    f.out.close();
    // The stop time comes from the clock at the close, 1.25, and not from the last buffer's end
    // time of 1.0.
    EXPECT_EQ(f.recorder.stopTime, 1.25);
    EXPECT_FALSE(f.out.running());
    EXPECT_EQ(f.recorder.log, "start0 start1 panel end ");

    // Only the reports are cleared. The recorder's list of queued beats keeps growing across runs,
    // so its tags go on while the index and bar position start over.
    f.recorder.started.clear();
    ASSERT_TRUE(f.out.open());
    f.writeBeat(500, false);
    f.finish(9.0);
    ASSERT_EQ(f.recorder.started.size(), 1u);
    EXPECT_EQ(f.recorder.started[0].index, 0);
    EXPECT_EQ(f.recorder.started[0].barPosition, 1);
    // A beat written after the one before had finished (a gap) is reported at its own end.
    f.writeBeat(500, false);
    EXPECT_EQ(f.recorder.started.size(), 1u);
    f.finish(12.0);
    ASSERT_EQ(f.recorder.started.size(), 2u);
    // No successor was queued at 9.0, so the start could not be worked out then. It is counted
    // back from the beat's own end, 499 sample periods before 12.0, which keeps the gap out of the
    // result.
    EXPECT_NEAR(f.recorder.started[1].dacStart, 12.0 - 499.0 / kSampleRate, 1e-9);
}

TEST(BeatReportOut, WithdrawnBeatsAreNeverReportedAndTheirReplacementsTakeTheirPlaces) {
    Fixture f;
    ASSERT_TRUE(f.out.open());
    f.writeBeat(1000, false);
    f.writeBeat(1000, false);
    f.writeBeat(1000, false);
    f.finish(5.0); // the second beat sounds, the third is queued
    // After the first finish two buffers remain in the device. Marking one as begun protects the
    // sounding second beat and leaves only the third to be withdrawn.
    f.device.setBegunCount(1);
    EXPECT_EQ(f.out.withdrawUnstarted(), 1U);
    // The replacement takes over index 2 and bar position 3 from the withdrawn beat, so the count
    // has to step back on a withdrawal.
    f.writeBeat(1000, true); // planned again: muted
    f.finish(5.0 + 1000.0 / kSampleRate);
    f.finish(5.0 + 2000.0 / kSampleRate);
    ASSERT_EQ(f.recorder.started.size(), 3u);
    // The last finish adds only a panel notification, since no beat is queued behind the third one
    // to be reported as started.
    EXPECT_EQ(f.recorder.log, "start0 start1 panel start2 panel panel ");
    const BeatReport& third = f.recorder.started[2];
    EXPECT_EQ(third.index, 2);
    EXPECT_EQ(third.barPosition, 3);
    EXPECT_TRUE(third.muted);
    EXPECT_NEAR(third.dacStart, 5.0 + 1001.0 / kSampleRate, 1e-9);
    EXPECT_EQ(third.tag, 40);                 // the listener was told of the withdrawn one (30) too
    EXPECT_EQ(f.out.withdrawUnstarted(), 0U); // nothing queued
}

TEST(BeatReportOut, WithoutAListenerOrStateEverythingStillPassesThrough) {
    FakeAudioOut device;
    // The clock argument is left out here as well, so the output must also work without a source
    // for the stop time.
    BeatReportOut out(device, [] { return 0.0; });
    int done = 0;
    out.setBufferDoneHandler([&done] { ++done; });
    ASSERT_TRUE(out.open());
    const std::vector<std::uint8_t> bytes(100, 1);
    ASSERT_TRUE(out.write(bytes.data(), bytes.size()));
    out.setVolume(1234);
    EXPECT_EQ(device.volume(), 1234);
    device.finishNext();
    EXPECT_EQ(done, 1);
    out.close();
    EXPECT_FALSE(device.isOpen());
    // The close reaches the device, and a later write is refused just as the device itself would
    // refuse it.
    EXPECT_FALSE(out.write(bytes.data(), bytes.size()));
}

} // namespace
} // namespace orvalin
