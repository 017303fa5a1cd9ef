// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tutor/core/reminder_timer.h"
#include "tutor/core/tree_observer.h"

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace orvalin {

class MessageTree;
class SpeechEngine;
class TreeNode;

/// The tutor's reminders: the active list of the message tree, the choice of the next message,
/// speaking it, the voice list and the reminder timer.
///
/// The active list holds the checked messages of the checked categories in tree order and is
/// rebuilt after every check toggle and structure change of the tree, which also restarts the
/// cycle at the first active message. The options (order, minutes, voice) are mirrored here by
/// the tutor window's controls.
class Reminders final : private TreeObserver {
  public:
    /// The message orders.
    static constexpr int kRandom = 0;
    static constexpr int kCycle = 1;
    static constexpr int kMinMinutes = 1;
    static constexpr int kMaxMinutes = 60;
    static constexpr int kDefaultMinutes = 5;

    /// Observes `tree` for its whole life; `ticks` drives the reminder timer, whose ticks speak.
    Reminders(MessageTree& tree, SpeechEngine& speech, Timer& ticks, std::uint32_t randomSeed);
    ~Reminders() override;
    Reminders(const Reminders&) = delete;
    Reminders& operator=(const Reminders&) = delete;

    void rebuildActiveList();
    const std::vector<TreeNode*>& activeList() const { return activeList_; }
    int cycleCursor() const { return cycleCursor_; }

    /// The next message (random or in turn), selected and focused in the tree; null, leaving
    /// the selection alone, when no message is active.
    TreeNode* pickNextMessage();
    /// Speaks field 0 of `node`, asynchronously; nothing without a node or without voices.
    void speakMessage(const TreeNode* node);
    /// A tick of the reminder timer: speaks the next message.
    void speakNextMessage();
    /// Speaks the focused node, a category's name included, to try the voice.
    void speakFocused();

    /// The message order: 0 is random, anything else cyclic. Takes effect at the next pick.
    void setOrder(int itemIndex) { order_ = itemIndex; }
    int order() const { return order_; }

    /// Minutes between reminders, kept within 1 to 60; sets the timer's interval at once.
    void setMinutes(int minutes);
    int minutes() const { return minutes_; }

    /// Connects the engine (a 1 ms wait) and fills the voice list; once per run.
    void connectSpeech();
    /// What to run when a message is to be spoken before the engine was connected: the owner
    /// connects it on first use and applies its voice choice. Without one, `connectSpeech`.
    void setConnectOnFirstUse(std::function<void()> connect) {
        connectOnFirstUse_ = std::move(connect);
    }
    const std::vector<std::string>& voices() const { return voices_; }
    /// The chosen voice's index in `voices()`, -1 for none. Out-of-range indexes become -1.
    void setVoiceIndex(int index);
    int voiceIndex() const { return voiceIndex_; }
    /// Hands the chosen voice to the engine; any failure keeps the voice in use.
    void applyVoice();

    ReminderTimer& timer() { return timer_; }
    const ReminderTimer& timer() const { return timer_; }

  private:
    void structureChanged() override { rebuildActiveList(); }
    void checkToggled(const TreeNode& /*node*/) override { rebuildActiveList(); }
    // A load invalidates every node pointer before the structure change arrives.
    void beforeReset() override;

    MessageTree& tree_;
    SpeechEngine& speech_;
    Timer& ticks_;
    ReminderTimer timer_;
    std::mt19937 random_;

    std::vector<TreeNode*> activeList_;
    int cycleCursor_ = -1;
    int order_ = kRandom;
    int minutes_ = kDefaultMinutes;
    std::vector<std::string> voices_;
    bool voicesFilled_ = false;
    std::function<void()> connectOnFirstUse_;
    int voiceIndex_ = -1;
};

} // namespace orvalin
