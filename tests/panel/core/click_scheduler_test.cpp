// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/beat_length.h"
#include "engine/fake_audio_out.h"
#include "engine/fake_tone_player.h"
#include "engine/metronome_state.h"
#include "engine/working_waves.h"
#include "panel/core/click_scheduler.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace orvalin {
namespace {

using Kind = BigDigit::Kind;

// Records what the scheduler shows; a test may run a handler inside the pending events.
class RecordingClickHost : public ClickHost {
  public:
    void showIndicators(const ClickIndicators& indicators) override { shown.push_back(indicators); }
    void processPendingMessages() override {
        ++pumps;
        if (duringPendingMessages)
            duringPendingMessages();
    }

    void showTempo(int tempo) override { tempos.push_back(tempo); }
    void sessionTimeUp() override {}

    std::vector<ClickIndicators> shown;
    std::vector<int> tempos;
    int pumps = 0;
    std::function<void()> duringPendingMessages;
};

class ClickSchedulerTest : public ::testing::Test {
  protected:
    ClickSchedulerTest() {
        out.open(); // the device opens itself when the panel loads
        out.setBufferDoneHandler([this] { scheduler.bufferPlayed(); });
    }

    // The buffers written since the last call: A for an accent, B for an ordinary beat.
    std::string takeWrites() {
        std::string written;
        for (const auto& w : out.writes()) {
            const auto accent = waves.beatBuffer(true, state.beatBytes);
            const bool isAccent =
                std::equal(w.bytes.begin(), w.bytes.end(), accent.begin(), accent.end());
            written += isAccent ? 'A' : 'B';
        }
        out.clearWrites();
        return written;
    }

    // Finishes one buffer, as the device reports it, and returns what the indicators show.
    const ClickIndicators& finishBeat() {
        out.finishNext();
        return scheduler.indicators();
    }

    MetronomeState state;
    WorkingWaves waves;
    FakeAudioOut out;
    FakeTonePlayer tone;
    RecordingClickHost host;
    ClickScheduler scheduler{state, waves, out, tone, host};
};

TEST_F(ClickSchedulerTest, EachModeTearsDownTheOldOneAndShowsItsOwnIndicators) {
    struct Case {
        ClickMode mode;
        bool soundSet, counters, lamp;
        int lampFrame;
        bool deviceOpen, tonePlaying;
    };
    const Case cases[] = {
        {ClickMode::Off, true, false, false, 0, false, false},
        {ClickMode::Play, true, false, true, 0, true, false},
        {ClickMode::Trainer, false, true, false, 0, false, false},
        {ClickMode::Tone, true, false, true, ClickIndicators::kToneLabelFrame, false, true},
    };
    // Every mode from every other: nothing of the mode before survives.
    for (const Case& from : cases) {
        for (const Case& to : cases) {
            scheduler.setMode(from.mode);
            scheduler.setMode(to.mode);
            const ClickIndicators& shown = host.shown.back();
            const std::string label = std::to_string(static_cast<int>(from.mode)) + " to " +
                                      std::to_string(static_cast<int>(to.mode));
            EXPECT_EQ(shown, scheduler.indicators()) << label;
            EXPECT_EQ(shown.sliderFrame, static_cast<int>(to.mode)) << label;
            EXPECT_EQ(shown.soundSetShown, to.soundSet) << label;
            EXPECT_EQ(shown.trainerCountersShown, to.counters) << label;
            EXPECT_EQ(shown.lampShown, to.lamp) << label;
            if (to.lamp) {
                EXPECT_EQ(shown.lampFrame, to.lampFrame) << label;
            }
            EXPECT_EQ(out.isOpen(), to.deviceOpen) << label;
            EXPECT_EQ(tone.isPlaying(), to.tonePlaying) << label;
            EXPECT_FALSE(shown.beatNumberShown) << label; // one beat per measure
        }
    }
}

TEST_F(ClickSchedulerTest, PlayShowsTheFirstBeatBeforePendingEventsRunThenFillsTheQueue) {
    state.beatsPerMeasure = 4;
    applyTempo(state, 320);
    host.duringPendingMessages = [this] {
        // Notifications of the closed stream are handled while the device is closed.
        EXPECT_FALSE(out.isOpen());
        ASSERT_FALSE(host.shown.empty());
        const ClickIndicators& shown = host.shown.back();
        EXPECT_TRUE(shown.lampShown);
        EXPECT_EQ(shown.lampFrame, 0);
        EXPECT_TRUE(shown.beatNumberShown);
        EXPECT_EQ(shown.beatNumberFrame, 0);
        EXPECT_EQ(shown.bigDigit, (BigDigit{Kind::Number, 1}));
    };
    scheduler.setMode(ClickMode::Play);
    EXPECT_EQ(host.pumps, 1);
    // 0.19 s a beat: the one that sounds and three more, to cover the output's buffer.
    EXPECT_EQ(takeWrites(), "ABBB");
    EXPECT_EQ(scheduler.nextBeat(), 1);
}

TEST_F(ClickSchedulerTest, EachFinishedBufferMovesTheIndicatorsOneBeatAndQueuesOneBuffer) {
    state.beatsPerMeasure = 4;
    applyTempo(state, 320);
    scheduler.setMode(ClickMode::Play);
    takeWrites();

    // The indicators follow the sound: the buffer that starts is the one after the finished one.
    std::string beats, lamp, queued;
    for (int i = 0; i < 6; ++i) {
        const ClickIndicators& shown = finishBeat();
        beats += std::to_string(shown.bigDigit.number);
        EXPECT_EQ(shown.beatNumberFrame + 1, shown.bigDigit.number);
        lamp += std::to_string(shown.lampFrame);
        EXPECT_EQ(out.queuedCount(), 4U);
    }
    EXPECT_EQ(beats, "234123");
    EXPECT_EQ(lamp, "101010");
    EXPECT_EQ(takeWrites(), "ABBBAB");
}

TEST_F(ClickSchedulerTest, OneBeatPerMeasureBlinksOneSegmentAndNeverAccents) {
    scheduler.setMode(ClickMode::Play);
    std::vector<Kind> blinks{scheduler.indicators().bigDigit.kind};
    for (int i = 0; i < 3; ++i)
        blinks.push_back(finishBeat().bigDigit.kind);
    EXPECT_EQ(blinks, (std::vector<Kind>{Kind::LeftBlink, Kind::RightBlink, Kind::LeftBlink,
                                         Kind::RightBlink}));
    EXPECT_FALSE(scheduler.indicators().beatNumberShown);
    EXPECT_EQ(takeWrites(), "BB"
                            "BBB");
    EXPECT_EQ(scheduler.nextBeat(), 0);
}

TEST_F(ClickSchedulerTest, AModeChangeWhilePendingEventsRunWinsOverThePlayStart) {
    host.duringPendingMessages = [this] {
        host.duringPendingMessages = nullptr;
        scheduler.setMode(ClickMode::Tone);
    };
    scheduler.setMode(ClickMode::Play);
    EXPECT_EQ(scheduler.mode(), ClickMode::Tone);
    EXPECT_FALSE(out.isOpen());
    EXPECT_TRUE(tone.isPlaying());
    EXPECT_EQ(takeWrites(), "");
}

TEST_F(ClickSchedulerTest, APlayStartWhoseOpenFailsKeepsItsIndicatorsAndQueuesNothing) {
    out.setOpenFails(true);
    scheduler.setMode(ClickMode::Play);
    EXPECT_EQ(scheduler.mode(), ClickMode::Play);
    EXPECT_TRUE(scheduler.indicators().lampShown);
    EXPECT_EQ(takeWrites(), "");
}

TEST_F(ClickSchedulerTest, ALostOutputDarkensTheBeatIndicatorsAndKeepsTheMode) {
    state.beatsPerMeasure = 4;
    scheduler.setMode(ClickMode::Play);
    finishBeat();
    scheduler.outputLost();
    const ClickIndicators& shown = scheduler.indicators();
    EXPECT_EQ(scheduler.mode(), ClickMode::Play);
    EXPECT_FALSE(shown.lampShown);
    EXPECT_FALSE(shown.beatNumberShown);
    EXPECT_EQ(shown.bigDigit, BigDigit{});
    EXPECT_EQ(host.shown.back(), shown);
    EXPECT_EQ(shown.sliderFrame, static_cast<int>(ClickMode::Play));

    // Off has nothing lit to darken and shows nothing new.
    scheduler.setMode(ClickMode::Off);
    const std::size_t shownBefore = host.shown.size();
    scheduler.outputLost();
    EXPECT_EQ(host.shown.size(), shownBefore);
}

TEST_F(ClickSchedulerTest, TheTrainerFillsTheQueueAndCutsEveryLaterBeatAtTheCurrentTempo) {
    state.beatsPerMeasure = 3;
    scheduler.setMode(ClickMode::Trainer);
    EXPECT_EQ(takeWrites(), "");

    scheduler.showFirstBeat();
    EXPECT_TRUE(host.shown.back().lampShown);
    EXPECT_EQ(host.shown.back().bigDigit, (BigDigit{Kind::Number, 1}));
    out.open();
    scheduler.primeTrainerQueue();
    EXPECT_EQ(takeWrites(), "AB");

    // The trainer has stepped the tempo: the next buffer has the new beat length, and the
    // shorter beats take one more buffer to cover the same time ahead.
    applyTempo(state, 150);
    finishBeat();
    ASSERT_EQ(out.writes().size(), 2U);
    for (const auto& write : out.writes())
        EXPECT_EQ(write.bytes.size(), static_cast<std::size_t>(beatBytesForTempo(150)));

    // A new run closes and opens the device by itself: its queue is filled from empty again.
    out.close();
    out.open();
    out.clearWrites();
    scheduler.primeTrainerQueue();
    EXPECT_EQ(takeWrites(), "ABB");
}

TEST_F(ClickSchedulerTest, PlanningAgainQueuesTheWithdrawnBeatsAgainAndLeavesTheIndicators) {
    state.beatsPerMeasure = 4;
    applyTempo(state, 320);
    scheduler.setMode(ClickMode::Play);
    finishBeat();
    finishBeat(); // the third beat sounds; the fourth and the next bar's first two are queued
    EXPECT_EQ(takeWrites(), "ABBBAB");
    const std::size_t shown = host.shown.size();
    out.setBegunCount(2); // the sounding beat and the next have begun
    scheduler.replanQueued();
    EXPECT_EQ(takeWrites(), "AB"); // the next bar's first two beats, queued again
    EXPECT_EQ(out.queuedCount(), 4U);
    EXPECT_EQ(scheduler.nextBeat(), 3);
    EXPECT_EQ(host.shown.size(), shown); // nothing heard has changed
    std::string beats;
    for (int i = 0; i < 5; ++i)
        beats += std::to_string(finishBeat().bigDigit.number);
    EXPECT_EQ(beats, "41234");
    EXPECT_EQ(takeWrites(), "BBABB");

    // In a trainer run the beats queued again are cut for the tempo the trainer has reached.
    scheduler.setMode(ClickMode::Trainer);
    out.open();
    scheduler.primeTrainerQueue();
    applyTempo(state, 150);
    finishBeat();
    out.clearWrites();
    out.setBegunCount(1);
    scheduler.replanQueued();
    ASSERT_EQ(out.writes().size(), 2U);
    for (const auto& write : out.writes())
        EXPECT_EQ(write.bytes.size(), static_cast<std::size_t>(beatBytesForTempo(150)));
}

TEST_F(ClickSchedulerTest, TheQueueCoversTheOutputsBufferAndLittleMore) {
    // Beyond the beat that sounds, the queue must hold the sound server's 300 ms buffer and
    // some slack, whatever the tempo; but no more than one more beat than that, so that what
    // is decided as beats are queued is heard soon.
    const double output = 0.3;
    for (const int tempo : {40, 60, 99, 100, 150, 199, 200, 241, 320}) {
        applyTempo(state, tempo);
        const double beat = static_cast<double>(state.beatBytes) / (2 * 44100);
        scheduler.setMode(ClickMode::Play);
        for (int finished = 0; finished < 12; ++finished) {
            const double queued = static_cast<double>(out.queuedCount()) * beat;
            const double ahead = queued - beat;
            EXPECT_GE(ahead, output + 0.15) << tempo << " BPM";
            EXPECT_GE(out.queuedCount(), 2U) << tempo << " BPM";
            EXPECT_LT(ahead - beat, ClickScheduler::kQueueAheadSeconds) << tempo << " BPM";
            finishBeat();
        }
    }
}

} // namespace
} // namespace orvalin
