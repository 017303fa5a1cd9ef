// SPDX-License-Identifier: GPL-3.0-or-later
#include "tutor/core/reminders.h"

#include "tutor/core/message_tree.h"
#include "tutor/core/speech_engine.h"

#include <algorithm>

namespace orvalin {

Reminders::Reminders(MessageTree& tree, SpeechEngine& speech, Timer& ticks,
                     std::uint32_t randomSeed)
    : tree_(tree), speech_(speech), ticks_(ticks), timer_(ticks), random_(randomSeed) {
    ticks_.setHandler([this] { speakNextMessage(); });
    tree_.addObserver(*this);
    rebuildActiveList();
}

Reminders::~Reminders() {
    ticks_.setHandler({});
    tree_.removeObserver(*this);
}

void Reminders::beforeReset() {
    activeList_.clear();
    cycleCursor_ = -1;
}

void Reminders::rebuildActiveList() {
    activeList_.clear();
    cycleCursor_ = -1;
    const TreeNode& root = tree_.root();
    for (std::size_t c = 0; c < root.childCount(); ++c) {
        TreeNode& category = root.child(c);
        if (!category.isChecked())
            continue;
        for (std::size_t m = 0; m < category.childCount(); ++m) {
            if (category.child(m).isChecked())
                activeList_.push_back(&category.child(m));
        }
    }
}

TreeNode* Reminders::pickNextMessage() {
    if (activeList_.empty())
        return nullptr;
    const int count = static_cast<int>(activeList_.size());
    int index = 0;
    if (order_ == kRandom) {
        // Random picks leave the cycle where it stood.
        index = std::uniform_int_distribution<int>(0, count - 1)(random_);
    } else {
        cycleCursor_ = cycleCursor_ + 1 >= count ? 0 : cycleCursor_ + 1;
        index = cycleCursor_;
    }
    TreeNode* node = activeList_[static_cast<std::size_t>(index)];
    tree_.selectAndFocus(node);
    return node;
}

void Reminders::speakMessage(const TreeNode* node) {
    if (node == nullptr)
        return;
    // The engine is connected when first needed, not at start-up: its connection and voice
    // listing cost time and memory that a run without reminders never needs.
    if (!voicesFilled_) {
        if (connectOnFirstUse_)
            connectOnFirstUse_();
        connectSpeech();
    }
    if (voices_.empty())
        return;
    try {
        speech_.speak(node->caption());
    } catch (...) {
        // A failed text is dropped; the timer keeps running for the next one.
    }
}

void Reminders::speakNextMessage() {
    speakMessage(pickNextMessage());
}

void Reminders::speakFocused() {
    speakMessage(tree_.focused());
}

void Reminders::setMinutes(int minutes) {
    minutes_ = std::clamp(minutes, kMinMinutes, kMaxMinutes);
    timer_.setInterval(std::chrono::minutes(minutes_));
}

void Reminders::connectSpeech() {
    if (voicesFilled_)
        return;
    voicesFilled_ = true;
    // An engine that fails here leaves the voice list empty for the whole run, and with it
    // every later speak; start-up goes on as if no voice were installed.
    try {
        speech_.waitUntilDone(std::chrono::milliseconds(1));
        voices_ = speech_.voices();
    } catch (...) {
        voices_.clear();
    }
}

void Reminders::setVoiceIndex(int index) {
    const bool inRange = index >= 0 && static_cast<std::size_t>(index) < voices_.size();
    voiceIndex_ = inRange ? index : -1;
}

void Reminders::applyVoice() {
    if (voiceIndex_ < 0)
        return;
    try {
        speech_.selectVoice(voiceIndex_);
    } catch (...) {
        // The engine keeps the voice it had.
    }
}

} // namespace orvalin
