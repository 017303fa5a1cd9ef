// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/beat_queue.h"
#include "engine/fake_audio_out.h"
#include "engine/metronome_state.h"
#include "engine/working_waves.h"

#include <gtest/gtest.h>
#include <string>

namespace orvalin {
namespace {

// Each test queues beats through queueNextBeat into the fake device and then reads the order back
// from the bytes that were written. The device is opened up front because it refuses writes while
// closed.
class BeatQueueTest : public testing::Test {
  protected:
    BeatQueueTest() {
        makewfirst(waves, state, 1);
        out.open();
    }

    // The written buffers as A (accent) and B (ordinary beat).
    std::string sequence() const {
        // Both reference buffers are built from the current state, so the beat length must not
        // change between the writes and this call. A buffer that matches neither, in length or in
        // content, shows as a question mark.
        const auto accent = waves.beatBuffer(true, state.beatBytes);
        const auto beat = waves.beatBuffer(false, state.beatBytes);
        std::string s;
        for (const auto& w : out.writes()) {
            if (std::equal(w.bytes.begin(), w.bytes.end(), accent.begin(), accent.end()))
                s += 'A';
            else if (std::equal(w.bytes.begin(), w.bytes.end(), beat.begin(), beat.end()))
                s += 'B';
            else
                s += '?';
        }
        return s;
    }

    void startMeasure(int beatsPerMeasure) {
        state.beatsPerMeasure = beatsPerMeasure;
        // Beat 1 is the accented one, and a measure of two or more starts there. A measure of one
        // beat uses 0, which queueNextBeat leaves at 0 and plays as an ordinary beat.
        nextBeat = beatsPerMeasure >= 2 ? 1 : 0;
    }

    MetronomeState state;
    int nextBeat = 0;
    WorkingWaves waves;
    FakeAudioOut out;
};

TEST_F(BeatQueueTest, EachFinishedBufferQueuesTheNextBeatOfTheMeasure) {
    startMeasure(4);
    out.setBufferDoneHandler([this] { queueNextBeat(nextBeat, state, waves, out); });
    // Seven writes fill the queue by hand. After that each finished buffer queues one more through
    // the handler, so six finishes give 13 writes in all and the queue still holds seven.
    for (int i = 0; i < 7; ++i)
        queueNextBeat(nextBeat, state, waves, out);
    out.finish(6);
    // The literal is split where the handler takes over: the second bar's last beat is the first
    // one it queues, and the accents fall on writes 1, 5, 9 and 13.
    EXPECT_EQ(sequence(), "ABBBABB"
                          "BABBBA");
    EXPECT_EQ(out.queuedCount(), 7U);
}

TEST_F(BeatQueueTest, OneBeatPerMeasureNeverAccents) {
    startMeasure(1);
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(queueNextBeat(nextBeat, state, waves, out));
        EXPECT_EQ(nextBeat, 0);
    }
    EXPECT_EQ(sequence(), "BBBB");
}

TEST_F(BeatQueueTest, AFailedWriteLeavesNextBeatAlone) {
    startMeasure(3);
    out.close();
    EXPECT_FALSE(queueNextBeat(nextBeat, state, waves, out));
    // The position moves on only after a successful write, so a retry would still begin the
    // measure with its accent.
    EXPECT_EQ(nextBeat, 1);
    EXPECT_TRUE(out.writes().empty());
}

TEST(FakeAudioOut, BuffersDroppedByACloseNeverNotify) {
    FakeAudioOut out;
    int done = 0;
    out.setBufferDoneHandler([&] { ++done; });
    const std::uint8_t bytes[4] = {1, 2, 3, 4};
    EXPECT_FALSE(out.write(bytes, 4)); // closed
    ASSERT_TRUE(out.open());
    EXPECT_TRUE(out.write(bytes, 0)); // ignored
    EXPECT_EQ(out.queuedCount(), 0U);
    out.write(bytes, 4);
    out.write(bytes, 4);
    EXPECT_TRUE(out.finishNext());
    EXPECT_EQ(done, 1);
    out.close();
    out.open();
    // The second buffer was still queued at the close. Reopening does not bring it back, so there
    // is nothing to finish and the count stays at 1.
    EXPECT_FALSE(out.finishNext());
    EXPECT_EQ(done, 1);
    // The record of writes outlives the close, and its last entry still carries the session it was
    // written in.
    EXPECT_EQ(out.writes().back().session, 1);
    out.setOpenFails(true);
    out.close();
    EXPECT_FALSE(out.open());
    // The refused open is not counted, only the two that succeeded.
    EXPECT_EQ(out.openCount(), 2);
}

} // namespace
} // namespace orvalin
