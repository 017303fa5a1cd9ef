#pragma once

#include "tutor/core/reminder_timer.h"
#include "tutor/core/tree_observer.h"

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace orvalin {

class MessageTree;
class SpeechEngine;
class TreeNode;

/// The tutor's reminders: the active list of the message tree, the choice of the next message,
/// speaking it, the voice list and the reminder timer (`Timer1`).
///
/// The active list holds the checked messages of the checked categories in tree order and is
/// rebuilt after every check toggle and structure change of the tree, which also restarts the
/// cycle at the first active message. The options (order, minutes, voice) are mirrored here by
/// the tutor window's controls.
class Reminders final : private TreeObserver {
  public:
    /// Item indexes of the "Message order" list.
    static constexpr int kRandom = 0;
    static constexpr int kCycle = 1;
    static constexpr int kMinMinutes = 1;
    static constexpr int kMaxMinutes = 60;
    static constexpr int kDefaultMinutes = 5;

    /// Observes `tree` for its whole life; `ticks` drives `Timer1`, whose ticks speak.
    Reminders(MessageTree& tree, SpeechEngine& speech, TickSource& ticks, std::uint32_t randomSeed);
    ~Reminders() override;
    Reminders(const Reminders&) = delete;
    Reminders& operator=(const Reminders&) = delete;

    void RebuildActiveList();
    const std::vector<TreeNode*>& activeList() const { return activeList_; }
    int cycleCursor() const { return cycleCursor_; }

    /// The next message (random or in turn), selected and focused in the tree; null, leaving
    /// the selection alone, when no message is active.
    TreeNode* PickNextMessage();
    /// Speaks field 0 of `node`, asynchronously; nothing without a node or without voices.
    void SpeakMessage(const TreeNode* node);
    /// A tick of `Timer1`: speaks the next message.
    void Timer1Timer();
    /// "Test voice": speaks the focused node, a category's name included.
    void Label4Click();

    /// "Message order": item 0 is Random, anything else Cycle. Takes effect at the next pick.
    void setOrder(int itemIndex) { order_ = itemIndex; }
    int order() const { return order_; }

    /// "Message frequency (min)": kept within 1 to 60; sets `Timer1`'s interval at once.
    void setMinutes(int minutes);
    int minutes() const { return minutes_; }

    /// Connects the engine (a 1 ms wait) and fills the voice list; once per run.
    void connectSpeech();
    const std::vector<std::string>& voices() const { return voices_; }
    /// The chosen voice's index in `voices()`, -1 for none. Out-of-range indexes become -1.
    void setVoiceIndex(int index);
    int voiceIndex() const { return voiceIndex_; }
    /// Hands the chosen voice to the engine; any failure keeps the voice in use.
    void suiComboBox2Change();

    ReminderTimer& Timer1() { return timer_; }
    const ReminderTimer& Timer1() const { return timer_; }

  private:
    void structureChanged() override { RebuildActiveList(); }
    void checkToggled(const TreeNode& /*node*/) override { RebuildActiveList(); }
    // A load invalidates every node pointer before the structure change arrives.
    void beforeReset() override;

    MessageTree& tree_;
    SpeechEngine& speech_;
    TickSource& ticks_;
    ReminderTimer timer_;
    std::mt19937 random_;

    std::vector<TreeNode*> activeList_;
    int cycleCursor_ = -1;
    int order_ = kRandom;
    int minutes_ = kDefaultMinutes;
    std::vector<std::string> voices_;
    bool voicesFilled_ = false;
    int voiceIndex_ = -1;
};

} // namespace orvalin
