// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/mpris/player_rules.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace orvalin {
namespace {

/// A panel that only records what it is asked to do; the mode switch follows the requests.
class FakePanel final : public PlayerControl {
  public:
    // The given state is what snapshot() hands to the rules until a request changes the mode.
    explicit FakePanel(PanelSnapshot state) : state_(state) {}

    PanelSnapshot snapshot() const override { return state_; }
    // Play goes to Off and the other modes go to Play, as PlayPause does on the real panel. Only
    // the mode changes; trainerRunning stays as it was given.
    void toggleClick() override {
        calls.push_back("toggle");
        state_.mode = state_.mode == ClickMode::Play ? ClickMode::Off : ClickMode::Play;
    }
    // The mode is logged by its number, so a request for Off reads "mode 0" in the expected calls.
    void setMode(ClickMode mode) override {
        calls.push_back("mode " + std::to_string(static_cast<int>(mode)));
        state_.mode = mode;
    }
    // Only logged: the step in the snapshot stays as it was.
    void setVolumeStep(int step) override { calls.push_back("volume " + std::to_string(step)); }
    void nextEntry() override { calls.push_back("next"); }
    void previousEntry() override { calls.push_back("previous"); }
    void raise() override { calls.push_back("raise"); }
    void setChangeHandler(std::function<void()>) override {}

    // Requests in the order they came. Tests compare the whole list, so an extra request fails as
    // surely as a missing one.
    std::vector<std::string> calls;

  private:
    PanelSnapshot state_;
};

// The defaults describe a plain panel, titled "100 BPM, 1/4". Fields not set here keep the
// defaults of PanelSnapshot, and the helpers below change one of them at a time.
PanelSnapshot panel(ClickMode mode, bool trainerRunning = false, int tempo = 100, int beats = 1,
                    int subdivision = 1) {
    PanelSnapshot s;
    s.mode = mode;
    s.trainerRunning = trainerRunning;
    s.tempo = tempo;
    s.beatsPerMeasure = beats;
    s.subdivision = subdivision;
    return s;
}

// The same panel with a setlist entry current.
PanelSnapshot withEntry(PanelSnapshot s, const char* name) {
    s.setlistEntry = name;
    return s;
}

// The same panel while the sound server is away: nothing can be heard.
PanelSnapshot waitingForServer(PanelSnapshot s) {
    s.outputAvailable = false;
    return s;
}

// A panel state with the status and title a desktop should show for it.
struct LookCase {
    PanelSnapshot panel;
    const char* status;
    const char* title;
};

// The names must follow the order of the ClickMode values, which index them.
const char* modeName(ClickMode mode) {
    static constexpr const char* names[] = {"Off", "Play", "Trainer", "Tone"};
    return names[static_cast<int>(mode)];
}
// Shows the state in one word for the test output: a running Trainer at 72 BPM with 3 beats reads
// "TrainerRunning72bpm3of4x1". "Waiting" and "Entry" are added only when they apply.
void PrintTo(const PanelSnapshot& p, std::ostream* out) {
    *out << modeName(p.mode) << (p.trainerRunning ? "Running" : "") << p.tempo << "bpm"
         << p.beatsPerMeasure << "of4x" << p.subdivision << (p.outputAvailable ? "" : "Waiting")
         << (p.setlistEntry.empty() ? "" : "Entry");
}
void PrintTo(const LookCase& c, std::ostream* out) {
    PrintTo(c.panel, out);
}

class PlayerLook : public ::testing::TestWithParam<LookCase> {};

TEST_P(PlayerLook, StatusAndTitleDescribeWhatSounds) {
    EXPECT_EQ(playbackStatus(GetParam().panel), GetParam().status);
    EXPECT_EQ(trackTitle(GetParam().panel), GetParam().title);
}

// The Trainer counts as playing only during a run. A missing sound server turns Playing into
// Paused but leaves Stopped alone, and the clicks per beat appear in the title only when there is
// more than one.
INSTANTIATE_TEST_SUITE_P(
    EveryMode, PlayerLook,
    ::testing::Values(
        LookCase{panel(ClickMode::Off), "Stopped", "100 BPM, 1/4"},
        LookCase{panel(ClickMode::Play, false, 100, 4, 2), "Playing",
                 "100 BPM, 4/4, 2 clicks per beat"},
        LookCase{panel(ClickMode::Play, false, 320, 7, 10), "Playing",
                 "320 BPM, 7/4, 10 clicks per beat"},
        LookCase{panel(ClickMode::Trainer, false, 60), "Stopped", "Trainer, 60 BPM, 1/4"},
        LookCase{panel(ClickMode::Trainer, true, 72, 3), "Playing", "Trainer, 72 BPM, 3/4"},
        // The tone ignores the pattern, so the title does too.
        LookCase{panel(ClickMode::Tone, false, 100, 4, 2), "Playing", "A 440 Hz"},
        // Waiting for the sound server: what would sound is paused until it is back.
        LookCase{waitingForServer(panel(ClickMode::Play)), "Paused", "100 BPM, 1/4"},
        LookCase{waitingForServer(panel(ClickMode::Trainer, true, 72, 3)), "Paused",
                 "Trainer, 72 BPM, 3/4"},
        LookCase{waitingForServer(panel(ClickMode::Off)), "Stopped", "100 BPM, 1/4"},
        // A current setlist entry names the song in front of what plays.
        LookCase{withEntry(panel(ClickMode::Play, false, 150, 3), "Reel"), "Playing",
                 "Reel, 150 BPM, 3/4"},
        LookCase{withEntry(panel(ClickMode::Off, false, 61), "Slow air"), "Stopped",
                 "Slow air, 61 BPM, 1/4"},
        LookCase{withEntry(panel(ClickMode::Trainer, true, 61), "Slow air"), "Playing",
                 "Slow air, Trainer, 61 BPM, 1/4"},
        LookCase{withEntry(panel(ClickMode::Tone), "Slow air"), "Playing", "A 440 Hz"}));

TEST(PlayerVolume, StepsMapOntoZeroToOne) {
    const std::vector<std::pair<int, double>> steps{{0, 0.0}, {10, 0.25}, {20, 0.5}, {40, 1.0}};
    // Checked in both directions, so a client that writes back the volume it has read does not
    // move the panel.
    for (auto [step, volume] : steps) {
        EXPECT_DOUBLE_EQ(volumeOfStep(step), volume) << step;
        EXPECT_EQ(stepOfVolume(volume), step) << volume;
    }
}

TEST(PlayerVolume, ClientValuesRoundToTheNearestStepWithinTheRange) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    // The middle values lie on both sides of a half step: 0.2624 * 40 = 10.496 goes to 10, and
    // 0.2626 * 40 = 10.504 goes to 11. Infinities end at the limits like other values out of
    // range.
    const std::vector<std::pair<double, int>> cases{
        {0.26, 10}, {0.2624, 10}, {0.2626, 11}, {0.01, 0}, {0.99, 40},
        {-0.5, 0},  {-inf, 0},    {1.5, 40},    {inf, 40},
    };
    for (auto [volume, step] : cases)
        EXPECT_EQ(stepOfVolume(volume), step) << volume;
    // NaN is neither below nor above the range, so there is no nearest step and none is returned.
    EXPECT_EQ(stepOfVolume(std::nan("")), std::nullopt);
}

// The calls expected for the two requests, both made from the same state; an empty list means the
// panel is left alone.
struct CommandCase {
    PanelSnapshot panel;
    std::vector<std::string> afterPlay;
    std::vector<std::string> afterStop;
};

void PrintTo(const CommandCase& c, std::ostream* out) {
    PrintTo(c.panel, out);
}

class PlayerCommands : public ::testing::TestWithParam<CommandCase> {};

TEST_P(PlayerCommands, PlayStartsTheClickFromSilenceAndStopEndsWhatSounds) {
    // Each request gets a panel of its own, because the first one may change the mode the second
    // would see.
    FakePanel forPlay(GetParam().panel);
    requestPlay(forPlay);
    EXPECT_EQ(forPlay.calls, GetParam().afterPlay);

    FakePanel forStop(GetParam().panel);
    requestStop(forStop);
    EXPECT_EQ(forStop.calls, GetParam().afterStop);
}

using Calls = std::vector<std::string>;
// The two lists mirror each other: where nothing sounds, Play toggles and Stop does nothing; where
// something sounds, Play does nothing and Stop asks for Off. An idle Trainer counts as silent, a
// running one does not.
INSTANTIATE_TEST_SUITE_P(
    EveryMode, PlayerCommands,
    ::testing::Values(CommandCase{panel(ClickMode::Off), Calls{"toggle"}, Calls{}},
                      CommandCase{panel(ClickMode::Play), Calls{}, Calls{"mode 0"}},
                      CommandCase{panel(ClickMode::Trainer), Calls{"toggle"}, Calls{}},
                      CommandCase{panel(ClickMode::Trainer, true), Calls{}, Calls{"mode 0"}},
                      CommandCase{panel(ClickMode::Tone), Calls{}, Calls{"mode 0"}}));

} // namespace
} // namespace orvalin
