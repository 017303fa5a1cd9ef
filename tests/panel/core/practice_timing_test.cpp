// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/beat_length.h"
#include "engine/fake_audio_out.h"
#include "engine/fake_tone_player.h"
#include "engine/metronome_state.h"
#include "engine/working_waves.h"
#include "panel/core/click_scheduler.h"
#include "panel/core/practice_out.h"
#include "panel/core/practice_plan.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>

namespace orvalin {
namespace {

class QuietHost : public ClickHost {
  public:
    void showIndicators(const ClickIndicators&) override {}
    void processPendingMessages() override {}
};

// The click scheduler playing through the silent-bars wrapper into a fake device whose
// buffers finish one after another, each taking its own length of simulated time.
class PracticeTimingTest : public testing::Test {
  protected:
    PracticeTimingTest() {
        device.open();
        device.setBufferDoneHandler([this] { scheduler.bufferPlayed(); });
        scheduler.setPracticePlan(&plan);
    }

    static double seconds(std::size_t bytes) { return static_cast<double>(bytes) / (2 * 44100); }

    void play(int tempo, int beatsPerMeasure) {
        applyTempo(state, tempo);
        state.beatsPerMeasure = beatsPerMeasure;
        scheduler.setMode(ClickMode::Off);
        device.clearWrites();
        finished = 0;
        now = 0;
        scheduler.setMode(ClickMode::Play);
    }

    // Simulated time runs on by each finished buffer's length.
    void finishBeats(int count) {
        for (int i = 0; i < count; ++i) {
            now += seconds(device.writes()[finished].bytes.size());
            ASSERT_TRUE(device.finishNext());
            ++finished;
        }
    }

    // When the last silent beat written so far ends: from then on the click sounds.
    double endOfLastSilence() const {
        double t = 0;
        double end = 0;
        for (const auto& w : device.writes()) {
            t += seconds(w.bytes.size());
            if (std::all_of(w.bytes.begin(), w.bytes.end(), [](auto b) { return b == 0; }))
                end = t;
        }
        return end;
    }

    MetronomeState state;
    WorkingWaves waves;
    FakeAudioOut device;
    FakeTonePlayer tone;
    QuietHost host;
    PracticePlan plan{1};
    PracticeOut out{device, plan, waves, state};
    ClickScheduler scheduler{state, waves, out, tone, host};
    std::size_t finished = 0;
    double now = 0;
};

TEST_F(PracticeTimingTest, SilentBarsSwitchedOffEndWithinABarAndTheQueue) {
    // Switched off at every beat of a played and a muted bar: the click is back for good no
    // later than the first bar that begins after what was queued at the change, which is at
    // most one beat beyond the sounding one plus the time the queue keeps ahead.
    for (const int tempo : {40, 60, 120, 200, 320}) {
        for (const int meter : {1, 2, 4, 7}) {
            const double beat = seconds(static_cast<std::size_t>(beatBytesForTempo(tempo)));
            const double bound = meter * beat + beat + ClickScheduler::kQueueAheadSeconds;
            for (int changeAt = meter; changeAt < 3 * meter; ++changeAt) {
                plan.setSettings({.gapEnabled = true, .playBars = 1, .muteBars = 1});
                play(tempo, meter);
                finishBeats(changeAt);
                const double change = now;
                plan.setSettings({.gapEnabled = false, .playBars = 1, .muteBars = 1});
                finishBeats(4 * meter + 8);
                EXPECT_LE(endOfLastSilence() - change, bound)
                    << tempo << " BPM, meter " << meter << ", changed after beat " << changeAt;
            }
        }
    }
}

} // namespace
} // namespace orvalin
