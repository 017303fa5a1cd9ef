// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/own_click_sounds.h"
#include "sounds/core/own_sound_choice.h"
#include "sounds/core/own_sound_store.h"

#include <functional>
#include <string>

namespace orvalin {

/// Which own sound: the first beat of a bar's, or every other beat's.
enum class OwnSoundRole { Accent, Click };

/// The player's own click sounds: the choice the settings keep, the decoded sounds the click
/// plays, and a line for the window about what went wrong or was changed. A sound that cannot
/// be used leaves the sound set's in its place; a new file that cannot be used leaves the
/// previous sound.
class OwnSounds {
  public:
    /// Told the sounds the click is to play, or null for the sound set's, whenever that changes.
    using Apply = std::function<void(const OwnClickSounds*)>;

    OwnSounds(OwnSoundStore store, Apply apply);

    /// At start: decodes the chosen files from the store and applies them. A missing or
    /// damaged one is named in notice().
    void start(const OwnSoundChoice& choice);

    /// Copies the file at `path` into the store and makes it the sound for `role`. Returns
    /// false, with the reason in notice() and nothing changed, when it cannot be used.
    bool choose(OwnSoundRole role, const std::string& path);

    /// Turns the own sounds on or off; off, the sound set plays.
    void setUse(bool use);

    const OwnSoundChoice& choice() const { return choice_; }
    /// One or two sentences for the window; empty when there is nothing to say.
    const std::string& notice() const { return notice_; }

  private:
    void applyNow();
    std::vector<std::uint8_t>& imageFor(OwnSoundRole role);
    std::string& nameFor(OwnSoundRole role);

    OwnSoundStore store_;
    Apply apply_;
    OwnSoundChoice choice_;
    OwnClickSounds sounds_;
    std::string notice_;
};

} // namespace orvalin
