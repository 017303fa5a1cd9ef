// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sounds/core/own_sounds.h"

#include <QObject>
#include <QString>
#include <functional>

namespace orvalin {

class PracticeFile;
class PracticeWindow;

/// Between the player's own click sounds, the practice window's "Sound" rows and practice.ini:
/// applies the chosen sounds through `apply` from the start, asks for a file when a chooser is
/// pressed, and keeps the choice in the practice file for its next save.
class OwnSoundsController : public QObject {
    Q_OBJECT

  public:
    /// Asks the player for a sound file for `role`; an empty answer chooses nothing.
    using FileChooser = std::function<QString(QWidget* parent, OwnSoundRole role)>;

    /// `soundsFolder`: the data folder's sounds/ folder. `file` must outlive the controller.
    /// Applies the sounds the file names at once, and says on stderr when one cannot be used.
    OwnSoundsController(const std::string& soundsFolder, PracticeFile& file,
                        OwnSounds::Apply apply);

    /// Shows the choice in `window` and follows its "Sound" rows from now on.
    void attach(PracticeWindow& window);

    /// The file dialog by default; tests answer without one.
    void setFileChooser(FileChooser chooser) { chooser_ = std::move(chooser); }

    const OwnSounds& sounds() const { return sounds_; }

  private:
    void choose(OwnSoundRole role);
    void changed();

    PracticeFile& file_;
    OwnSounds sounds_;
    FileChooser chooser_;
    PracticeWindow* window_ = nullptr;
};

} // namespace orvalin
