// SPDX-License-Identifier: GPL-3.0-or-later
#include "sounds/core/own_sounds.h"

namespace orvalin {
namespace {

// Keeps the chosen file names, their decoded images and the notice in step, and tells the click
// what to play through the apply callback. Loading at start and choosing a file both go through
// the store, fill the image for one role and end in applyNow; a failed choice returns before it.
// The callback gets a pointer to the member sounds_, so that pointer is good only as long as this
// object lives and later choices change what it points to.
const char* roleName(OwnSoundRole role) {
    return role == OwnSoundRole::Accent ? "accent" : "click";
}

std::string shortenedNotice(const std::string& name) {
    return name + " is longer than 2 seconds: its first 2 seconds play, fading out.";
}

} // namespace

OwnSounds::OwnSounds(OwnSoundStore store, Apply apply)
    : store_(std::move(store)), apply_(std::move(apply)) {}

std::vector<std::uint8_t>& OwnSounds::imageFor(OwnSoundRole role) {
    return role == OwnSoundRole::Accent ? sounds_.accentImage : sounds_.beatImage;
}

std::string& OwnSounds::nameFor(OwnSoundRole role) {
    return role == OwnSoundRole::Accent ? choice_.accent : choice_.click;
}

void OwnSounds::start(const OwnSoundChoice& choice) {
    // Set before the loop, because nameFor reads the names from choice_. A name that fails to load
    // stays in choice_; only its image is left empty.
    choice_ = choice;
    notice_.clear();
    for (const OwnSoundRole role : {OwnSoundRole::Accent, OwnSoundRole::Click}) {
        const std::string& name = nameFor(role);
        imageFor(role).clear();
        if (name.empty())
            continue;
        const SoundFileResult result = store_.load(name);
        if (result.problem == SoundFileProblem::None) {
            imageFor(role) = clickImage(result.sound.samples);
            continue;
        }
        // The store refuses a name that is not a plain file name with this same error, so such a
        // name is also reported as missing.
        const bool missing = result.problem == SoundFileProblem::Unreadable &&
                             result.error == std::errc::no_such_file_or_directory;
        notice_ += (notice_.empty() ? "" : " ") + name + " " +
                   (missing ? std::string("is missing from the sounds folder")
                            : describeSoundFileProblem(result.problem, result.error)) +
                   ": the sound set's " + roleName(role) + " plays.";
    }
    applyNow();
}

bool OwnSounds::choose(OwnSoundRole role, const std::string& path) {
    const OwnSoundStore::Added added = store_.add(path);
    // The notice uses the original's name, since the copy may be called "click (2).wav".
    const std::size_t slash = path.find_last_of('/');
    const std::string shownName = slash == std::string::npos ? path : path.substr(slash + 1);
    if (added.result.problem != SoundFileProblem::None) {
        notice_ = shownName + " " +
                  describeSoundFileProblem(added.result.problem, added.result.error) +
                  ". The previous sound stays.";
        return false;
    }
    // Reached only once the file is decoded and kept, so a failure leaves the name and image as
    // they were. choice_.use is not touched: with own sounds off, the new sound is stored but null
    // is applied.
    nameFor(role) = added.fileName;
    imageFor(role) = clickImage(added.result.sound.samples);
    notice_ = added.result.sound.shortened ? shortenedNotice(shownName) : std::string();
    applyNow();
    return true;
}

void OwnSounds::setUse(bool use) {
    choice_.use = use;
    applyNow();
}

void OwnSounds::applyNow() {
    // One image is enough to apply the own sounds; with neither, null is passed even when they are
    // switched on.
    const bool any = !sounds_.accentImage.empty() || !sounds_.beatImage.empty();
    apply_(choice_.use && any ? &sounds_ : nullptr);
}

} // namespace orvalin
