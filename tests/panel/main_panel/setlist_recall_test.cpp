// SPDX-License-Identifier: GPL-3.0-or-later
// A setlist entry recalled onto the panel in each mode: the same values, indicators and restart
// as the panel's own controls give.

#include "engine/beat_length.h"
#include "panel_fixture.h"

namespace orvalin::testing {
namespace {

SetlistSettings waltz() {
    SetlistSettings s;
    s.tempo = 150;
    s.meter = 3;
    s.tuplet = 2;
    s.sound = 4;
    s.practice.gapEnabled = true; // by member: practice settings added later keep their defaults
    s.practice.playBars = 1;
    s.practice.muteBars = 3;
    s.practice.countInBars = 1; // a start from silence counts in; a recall is a restart

    return s;
}

struct RecallCase {
    Mode mode;
    bool recalled;
    int writes; // beat buffers written by the recall: a fresh start's queue, or none
};

class SetlistRecallTest : public PanelTest, public ::testing::WithParamInterface<RecallCase> {};

TEST_P(SetlistRecallTest, SetsWhatTheControlsSetAndRestartsWhatPlays) {
    const RecallCase c = GetParam();
    setMode(c.mode);
    const SetlistSettings before = panel_.setlistSettings();
    const int closes = audio_.closeCount();
    audio_.clearWrites();

    EXPECT_EQ(panel_.recallSetlistSettings(waltz()), c.recalled);
    EXPECT_EQ(mode(), static_cast<int>(c.mode)) << "the mode stays";
    if (!c.recalled) {
        EXPECT_EQ(panel_.setlistSettings(), before) << "the Trainer keeps the panel as it was";
        EXPECT_EQ(audio_.writes().size(), 0U);
        return;
    }
    EXPECT_EQ(panel_.setlistSettings(), waltz());
    EXPECT_EQ(counter(1)->value(), 150U);
    EXPECT_EQ(panel_.state().beatBytes, beatBytesForTempo(150));
    EXPECT_EQ(image("VrBitmapImage3")->frame(), 2) << "the meter's indicator";
    EXPECT_EQ(image("VrBitmapImage4")->frame(), 1) << "the tuplet's indicator";
    EXPECT_EQ(image("VrBitmapImage6")->frame(), 3) << "the sound set's indicator";
    EXPECT_GT(audio_.closeCount(), closes) << "closed while the values change, as the entry box";
    ASSERT_EQ(static_cast<int>(audio_.writes().size()), c.writes);
    if (c.writes > 0) {
        // The beats of a restart at these settings, as the tempo counter's entry box gives
        // them: no count-in, the first bar at once.
        std::vector<std::vector<std::uint8_t>> recalled;
        for (const auto& write : audio_.writes())
            recalled.push_back(write.bytes);
        click(kTempoCounter); // the box opens showing 150; Enter commits it and restarts
        audio_.clearWrites();
        tapKey(Qt::Key_Return);
        ASSERT_EQ(tempo(), 150);
        ASSERT_EQ(audio_.writes().size(), recalled.size());
        for (std::size_t i = 0; i < recalled.size(); ++i) {
            EXPECT_EQ(audio_.writes()[i].bytes, recalled[i]) << "beat " << i;
            EXPECT_EQ(static_cast<int>(recalled[i].size()), beatBytesForTempo(150));
        }
    }
}

// Play goes on at the new settings from a fresh bar (0.4 s a beat: the sounding one and 0.8 s
// ahead); Off stays silent; the tone goes on; the Trainer refuses, as its controls do.
INSTANTIATE_TEST_SUITE_P(EveryMode, SetlistRecallTest,
                         ::testing::Values(RecallCase{Mode::Off, true, 0},
                                           RecallCase{Mode::Play, true, 3},
                                           RecallCase{Mode::Tone, true, 0},
                                           RecallCase{Mode::Trainer, false, 0}));

TEST_F(SetlistRecallTest, OutOfRangeValuesAreClampedLikeTheControls) {
    SetlistSettings wild;
    wild.tempo = 1000;
    wild.meter = 0;
    wild.tuplet = 99;
    wild.sound = 9;
    ASSERT_TRUE(panel_.recallSetlistSettings(wild));
    EXPECT_EQ(tempo(), kMaxTempo);
    EXPECT_EQ(panel_.state().beatsPerMeasure, 1);
    EXPECT_EQ(panel_.state().subdivision, kMaxSubdivision);
    EXPECT_EQ(panel_.state().soundSet, kSoundSetCount);
}

} // namespace
} // namespace orvalin::testing
