// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "panel/core/practice_settings.h"
#include "widgets/panel_look_window.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace orvalin {

/// "Orvalin Practice": a small borderless window in the panel's look where the player sets up
/// silent bars (play P bars, mute M bars) and random mute. Every change is reported at once
/// through settingsChanged; the panel applies it from the next bar. The window can stay open
/// while the click plays; its keys work only inside it.
class PracticeWindow : public PanelLookWindow {
    Q_OBJECT

  public:
    PracticeWindow();

    /// Shows the settings without reporting them as a change.
    void setSettings(const PracticeSettings& settings);
    PracticeSettings settings() const;

    /// Shows a line in the window saying that its changes will not be saved, and why.
    void showSaveProblem(const QString& text);

  signals:
    void settingsChanged(const PracticeSettings& settings);

  private:
    void reportChange();

    QCheckBox* gapEnabled_ = nullptr;
    QSpinBox* playBars_ = nullptr;
    QSpinBox* muteBars_ = nullptr;
    QSpinBox* randomPercent_ = nullptr;
    QPushButton* close_ = nullptr;
    QLabel* saveProblem_ = nullptr;
    bool showing_ = false; // set while setSettings fills the controls
};

} // namespace orvalin
