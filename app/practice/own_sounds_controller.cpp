// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/practice/own_sounds_controller.h"

#include "app/practice/practice_window.h"
#include "panel/core/practice_file.h"

#include <QFileDialog>
#include <cstdio>

namespace orvalin {
namespace {

// Passes the player's sound choice between the practice file, the sounds object and the window's
// rows. The constructor starts the sounds from the choice stored in the file, and attach shows
// that choice before it listens to the rows. A change in the rows goes to the sounds object first;
// its resulting choice is then stored in the file and shown in the window again.
QString chooseWithDialog(QWidget* parent, OwnSoundRole role) {
    return QFileDialog::getOpenFileName(
        parent,
        role == OwnSoundRole::Accent ? QStringLiteral("Choose the accent sound")
                                     : QStringLiteral("Choose the click sound"),
        QString(), QStringLiteral("Sounds (*.wav *.flac *.ogg *.oga);;All files (*)"));
}

} // namespace

OwnSoundsController::OwnSoundsController(const std::string& soundsFolder, PracticeFile& file,
                                         OwnSounds::Apply apply)
    : file_(file), sounds_(OwnSoundStore(soundsFolder), std::move(apply)),
      chooser_(chooseWithDialog) {
    sounds_.start(file_.ownSounds());
    if (!sounds_.notice().empty())
        std::fprintf(stderr, "orvalin: %s\n", sounds_.notice().c_str());
}

void OwnSoundsController::attach(PracticeWindow& window) {
    window_ = &window;
    window.showOwnSounds(sounds_.choice(), QString::fromStdString(sounds_.notice()));
    OwnSoundRows& rows = window.ownSoundRows();
    connect(&rows, &OwnSoundRows::useChanged, this, [this](bool use) {
        sounds_.setUse(use);
        changed();
    });
    connect(&rows, &OwnSoundRows::chooseRequested, this,
            [this](OwnSoundRole role) { choose(role); });
}

void OwnSoundsController::choose(OwnSoundRole role) {
    // The attached window becomes the dialog's parent, and a cancelled dialog returns an empty
    // path, which leaves the earlier choice and the file untouched.
    const QString path = chooser_(window_, role);
    if (path.isEmpty())
        return;
    sounds_.choose(role, path.toStdString());
    changed();
}

// Reads the choice back from sounds_ instead of taking the row's value, so the file and the window
// show the same state.
void OwnSoundsController::changed() {
    file_.setOwnSounds(sounds_.choice());
    if (window_ != nullptr)
        window_->showOwnSounds(sounds_.choice(), QString::fromStdString(sounds_.notice()));
}

} // namespace orvalin
