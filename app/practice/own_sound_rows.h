// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sounds/core/own_sound_choice.h"
#include "sounds/core/own_sounds.h"

#include <QObject>

class QCheckBox;
class QGridLayout;
class QLabel;
class QPushButton;
class QWidget;

namespace orvalin {

/// The practice window's "Sound" rows: "Use my sounds", and "Accent..." and "Click..." with the
/// chosen files' names, then a line about a file that cannot be used or was cut. The rows only
/// show and ask; whoever owns the sounds chooses and applies.
class OwnSoundRows : public QObject {
    Q_OBJECT

  public:
    /// Creates the rows' widgets on `window` and puts them in `grid` from row `firstRow` on,
    /// labels in column 0 and controls in column 1. Returns the first row after them.
    int place(QWidget& window, QGridLayout& grid, int firstRow);

    /// Shows the choice and the notice without reporting a change.
    void show(const OwnSoundChoice& choice, const QString& notice);
    QLabel* notice() const { return notice_; }

  signals:
    void useChanged(bool use);
    void chooseRequested(OwnSoundRole role);

  private:
    QCheckBox* use_ = nullptr;
    QPushButton* accent_ = nullptr;
    QPushButton* click_ = nullptr;
    QLabel* accentName_ = nullptr;
    QLabel* clickName_ = nullptr;
    QLabel* notice_ = nullptr;
    bool showing_ = false; // set while show() fills the controls
};

} // namespace orvalin
