// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/base/fake_timer.h"
#include "tests/tutor/core/fake_speech_engine.h"
#include "tutor/core/message_tree.h"
#include "tutor/core/reminders.h"

#include <gtest/gtest.h>

namespace orvalin {
namespace {

using std::chrono::milliseconds;
using Strings = std::vector<std::string>;

/// A tree of two categories: "Posture" with "one", "two", "three" and "Tips" with "four".
struct RemindersTest : ::testing::Test {
    // The order matters: the tree must be filled before the list is built from it, and the spoken
    // texts are cleared last so that each test sees only what its own steps produce. Tests start
    // with "one", "two" and "three" active and "four" silent.
    RemindersTest() {
        posture = &addCategory("Posture", {"one", "two", "three"});
        tips = &addCategory("Tips", {"four"});
        // Written straight into the field rather than through tree.setChecked(), so the list has
        // to be rebuilt by hand afterwards. Tests that use setChecked() need no such call.
        tips->checkState = CheckState::UncheckedNormal;
        reminders.rebuildActiveList();
        reminders.connectSpeech();
        speech.spoken.clear();
    }

    // Relies on addMessage() putting its node under the category that was just added. The returned
    // reference points into the tree, which owns the node.
    TreeNode& addCategory(const std::string& name, const Strings& messages) {
        TreeNode& category = tree.addCategory();
        tree.setCaption(category, name);
        for (const std::string& text : messages)
            tree.setCaption(*tree.addMessage(), text);
        return category;
    }

    // Returns the whole record of spoken texts, not just those of these n ticks. A test that calls
    // it twice must clear speech.spoken in between.
    Strings tickTimes(int n) {
        for (int i = 0; i < n; ++i)
            ticks.tick();
        return speech.spoken;
    }

    MessageTree tree;
    testing::FakeSpeechEngine speech;
    testing::FakeTimer ticks;
    // Must stay below tree, speech and ticks: members are constructed in declaration order and
    // destroyed in reverse, so the three objects handed over here exist before it and outlive it.
    Reminders reminders{tree, speech, ticks, 1234};
    // Both pointers refer to nodes owned by the tree and are set in the constructor body.
    TreeNode* posture = nullptr;
    TreeNode* tips = nullptr;
};

TEST_F(RemindersTest, ActiveListHoldsCheckedMessagesOfCheckedCategoriesInTreeOrder) {
    // A fatal check, because the next lines index into the list.
    ASSERT_EQ(reminders.activeList().size(), 3u);
    EXPECT_EQ(reminders.activeList()[0], &posture->child(0));
    EXPECT_EQ(reminders.activeList()[2], &posture->child(2));

    // The list follows each setChecked() without a rebuild call here: 3 messages, then 4 with
    // "four", then 3 without "two", and 1 once the whole category "Posture" is off.
    tree.setChecked(*tips, true);
    EXPECT_EQ(reminders.activeList().size(), 4u);
    tree.setChecked(posture->child(1), false);
    EXPECT_EQ(reminders.activeList().size(), 3u);
    // Unchecking a category silences its messages but leaves their own boxes checked.
    tree.setChecked(*posture, false);
    ASSERT_EQ(reminders.activeList().size(), 1u);
    EXPECT_EQ(reminders.activeList()[0]->caption(), "four");
    EXPECT_TRUE(posture->child(0).isChecked());
}

// Covers both ways back to the first message: running off the end of the list, and a rebuild of
// the list.
TEST_F(RemindersTest, CycleSpeaksInTurnAndAnyCheckChangeRestartsAtTheFirst) {
    reminders.setOrder(Reminders::kCycle);
    reminders.timer().setEnabled(true);
    EXPECT_EQ(tickTimes(5), (Strings{"one", "two", "three", "one", "two"}));

    // Without this the second comparison would still see the five texts from above.
    speech.spoken.clear();
    tree.setChecked(*tips, true); // any check change rebuilds the list
    // -1 means that no message has been taken yet, so the next tick speaks index 0. The cycle had
    // stopped at "two" and would otherwise have gone on with "three".
    EXPECT_EQ(reminders.cycleCursor(), -1);
    EXPECT_EQ(tickTimes(2), (Strings{"one", "two"}));
}

// Picks are asked for directly, without timer or speech. After "one" the cycle stands at index 0;
// ten random picks must not move it, so the next cycle pick is index 1, "two".
TEST_F(RemindersTest, RandomPicksLeaveTheCycleWhereItStood) {
    reminders.setOrder(Reminders::kCycle);
    EXPECT_EQ(reminders.pickNextMessage()->caption(), "one");
    reminders.setOrder(Reminders::kRandom);
    for (int i = 0; i < 10; ++i)
        reminders.pickNextMessage();
    reminders.setOrder(Reminders::kCycle);
    EXPECT_EQ(reminders.pickNextMessage()->caption(), "two");
}

// With a single candidate a repeat cannot be avoided, so the random pick must return the same
// message again instead of looking for a different one or giving none.
TEST_F(RemindersTest, RandomWithOneActiveMessageAlwaysSpeaksIt) {
    tree.setChecked(*posture, false);
    tree.setChecked(*tips, true);
    reminders.timer().setEnabled(true);
    EXPECT_EQ(tickTimes(4), (Strings{"four", "four", "four", "four"}));
}

TEST_F(RemindersTest, RandomReachesEveryActiveMessage) {
    // No order is set here, so the test depends on the order that a new Reminders starts with.
    reminders.timer().setEnabled(true);
    // With even picks among three messages, the chance that 60 ticks miss one of them is about 3 *
    // (2/3)^60, below one in a billion.
    const Strings spoken = tickTimes(60);
    for (const char* text : {"one", "two", "three"})
        EXPECT_NE(std::find(spoken.begin(), spoken.end(), text), spoken.end()) << text;
}

TEST_F(RemindersTest, EmptyActiveListSpeaksNothingAndKeepsTheSelection) {
    // "Tips" is already unchecked by the fixture, so this empties the list.
    tree.setChecked(*posture, false);
    tree.selectAndFocus(tips);
    reminders.timer().setEnabled(true);
    EXPECT_TRUE(tickTimes(3).empty());
    // An empty list yields a null node, so callers have to check the result before using it.
    EXPECT_EQ(reminders.pickNextMessage(), nullptr);
    EXPECT_EQ(tree.selected(), tips);
    EXPECT_EQ(tree.focused(), tips);
}

TEST_F(RemindersTest, SpokenMessageBecomesSelectedAndFocusedWithItsCategoryInTheCaption) {
    // Start from a node in the other category, so that the checks below can only pass if speaking
    // moved the selection and focus.
    tree.selectAndFocus(tips);
    reminders.setOrder(Reminders::kCycle);
    reminders.timer().setEnabled(true);
    ticks.tick();
    ticks.tick();
    // The second tick of the cycle speaks "two", which is child 1.
    EXPECT_EQ(tree.selected(), &posture->child(1));
    EXPECT_EQ(tree.focused(), &posture->child(1));
    EXPECT_EQ(tree.addMessageCaption(), "Add message to \"Posture\"");
}

// The list holds pointers to tree nodes. An edit therefore shows through at once, while a delete
// or an add must rebuild the list so that it keeps no pointer to a removed node.
TEST_F(RemindersTest, ActiveListFollowsEditsDeletesAndAdds) {
    reminders.setOrder(Reminders::kCycle);
    tree.setCaption(posture->child(0), "edited");
    EXPECT_EQ(reminders.pickNextMessage()->caption(), "edited") << "nodes, not copies";

    // deleteSelected() works on the selection, so the victim is selected first. Removing "two"
    // leaves 2 active messages, and the rebuild puts the cycle back to its start although one pick
    // was already made.
    tree.selectAndFocus(&posture->child(1));
    tree.deleteSelected();
    EXPECT_EQ(reminders.activeList().size(), 2u);
    EXPECT_EQ(reminders.cycleCursor(), -1);

    // Makes "Posture" the target of addMessage(). Under the unchecked "Tips" the new message would
    // stay silent and the count would remain 2.
    tree.selectAndFocus(posture);
    tree.addMessage();
    EXPECT_EQ(reminders.activeList().size(), 3u) << "a new message speaks at once";
}

TEST_F(RemindersTest, TestVoiceSpeaksTheFocusedNodeWhateverItIs) {
    // With nothing focused there is no text, so the call must do nothing.
    tree.selectAndFocus(nullptr);
    reminders.speakFocused();
    EXPECT_TRUE(speech.spoken.empty());

    tree.selectAndFocus(tips); // an unchecked category's name is spoken too
    reminders.speakFocused();
    EXPECT_EQ(speech.spoken, (Strings{"Tips"}));
}

// ticks.starts records the interval of each start, so its length shows whether a call restarted
// the timer. The default is 300000 ms, which is 5 minutes.
TEST_F(RemindersTest, MinutesSetTheIntervalAndRestartOnlyWhenItChanges) {
    EXPECT_EQ(reminders.timer().interval(), milliseconds(300000));
    reminders.timer().setEnabled(true);
    reminders.setMinutes(10);
    // The same value again must not start the timer anew, or the running wait would begin from
    // zero. Only two starts are expected: 5 minutes on enabling and 10 on the change.
    reminders.setMinutes(10);
    EXPECT_EQ(ticks.starts,
              (std::vector<milliseconds>{milliseconds(300000), milliseconds(600000)}));

    reminders.timer().setEnabled(true); // enabling a running timer changes nothing
    EXPECT_EQ(ticks.starts.size(), 2u);

    reminders.timer().setEnabled(false);
    reminders.setMinutes(60); // a stopped timer only takes the value
    EXPECT_FALSE(ticks.active());
    EXPECT_EQ(ticks.starts.size(), 2u);
    // The value taken while stopped is used now: 60 * 60000 = 3600000 ms.
    reminders.timer().setEnabled(true);
    EXPECT_EQ(ticks.starts.back(), milliseconds(3600000));
}

TEST_F(RemindersTest, MinutesStayWithinOneToSixty) {
    // Only the first entry names std::pair; it fixes the element type for the plain braces after
    // it. Values outside the range move to the nearest end, so -5 becomes 1 and 61 becomes 60.
    for (const auto& [typed, kept] : {std::pair{0, 1}, {-5, 1}, {1, 1}, {60, 60}, {61, 60}}) {
        reminders.setMinutes(typed);
        EXPECT_EQ(reminders.minutes(), kept) << typed;
        EXPECT_EQ(reminders.timer().interval(), milliseconds(kept * 60000)) << typed;
    }
}

TEST(RemindersVoices, ConnectOnceAndSelectOnlyVoicesThatExist) {
    MessageTree tree;
    testing::FakeSpeechEngine speech({"Alpha", "Beta"});
    testing::FakeTimer ticks;
    Reminders reminders(tree, speech, ticks, 1);
    EXPECT_FALSE(speech.connected) << "nothing connects before start-up asks";

    reminders.connectSpeech();
    reminders.connectSpeech();
    // A single wait for two calls: the second connectSpeech() finds the work done and does not
    // wait for the engine again.
    EXPECT_EQ(speech.waits, (std::vector<milliseconds>{milliseconds(1)}));
    EXPECT_EQ(reminders.voices(), (Strings{"Alpha", "Beta"}));
    EXPECT_EQ(reminders.voiceIndex(), -1) << "filling selects nothing";

    reminders.setVoiceIndex(5); // saved by a run that had more voices
    // Valid indexes are 0 and 1 here. An index outside the list is reset to -1 and never reaches
    // the engine.
    reminders.applyVoice();
    EXPECT_EQ(reminders.voiceIndex(), -1);
    EXPECT_EQ(speech.selectedVoice, -1) << "the engine keeps its default voice";

    reminders.setVoiceIndex(1);
    reminders.applyVoice();
    EXPECT_EQ(speech.selectedVoice, 1);
}

// The same tree with two voices does speak in the next test, so the silence here comes from the
// empty voice list and not from an empty active list.
TEST(RemindersVoices, WithoutVoicesNeitherTicksNorTestVoiceSpeak) {
    MessageTree tree;
    tree.setCaption(tree.addCategory(), "Tips");
    tree.addMessage();
    testing::FakeSpeechEngine speech(Strings{});
    testing::FakeTimer ticks;
    Reminders reminders(tree, speech, ticks, 1);
    reminders.connectSpeech();
    reminders.timer().setEnabled(true);
    ticks.tick();
    reminders.speakFocused();
    EXPECT_TRUE(speech.spoken.empty());
    EXPECT_TRUE(reminders.voices().empty());
}

TEST(RemindersVoices, AnEngineThatThrowsFailsSilently) {
    using Throwing = testing::FakeSpeechEngine::Throwing;
    // One row per engine call that can throw, with the state expected after connecting, choosing a
    // voice and speaking.
    struct Case {
        const char* name;
        Throwing throwing;
        Strings voices;     // the voice list after connecting
        int selectedVoice;  // the engine's voice after choosing voice 1
        std::size_t spoken; // texts spoken by two ticks and "Test voice"
    };
    // A failed connect or listing leaves no voices, so index 1 is out of range and nothing is
    // spoken. A failed choice only keeps the default voice, and 2 ticks plus 1 test still give 3
    // texts. A failed speak leaves the chosen voice in place but records no text.
    const Case cases[] = {
        {"connect", {.wait = true}, {}, -1, 0},
        {"list voices", {.voices = true}, {}, -1, 0},
        {"choose voice", {.select = true}, {"Alpha", "Beta"}, -1, 3},
        {"speak", {.speak = true}, {"Alpha", "Beta"}, 1, 0},
    };
    for (const Case& c : cases) {
        MessageTree tree;
        tree.setCaption(tree.addCategory(), "Tips");
        tree.addMessage();
        testing::FakeSpeechEngine speech({"Alpha", "Beta"});
        // Set before Reminders touches the engine, so that the very first call can already fail.
        speech.throwing = c.throwing;
        testing::FakeTimer ticks;
        Reminders reminders(tree, speech, ticks, 1);

        reminders.connectSpeech();
        EXPECT_EQ(reminders.voices(), c.voices) << c.name;
        reminders.setVoiceIndex(1);
        reminders.applyVoice();
        EXPECT_EQ(speech.selectedVoice, c.selectedVoice) << c.name;

        reminders.timer().setEnabled(true);
        ticks.tick();
        ticks.tick();
        reminders.speakFocused();
        EXPECT_EQ(speech.spoken.size(), c.spoken) << c.name;
        // An exception out of a tick must neither escape nor disable the timer, so later ticks get
        // another try.
        EXPECT_TRUE(reminders.timer().enabled()) << c.name << ": the timer keeps running";
    }
}

} // namespace
} // namespace orvalin
