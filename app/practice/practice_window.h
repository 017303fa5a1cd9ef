// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "panel/core/practice_settings.h"
#include "widgets/window_drag.h"

#include <QWidget>
#include <optional>

class QCheckBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace orvalin {

/// "Orvalin Practice": a small borderless window in the panel's look where the player sets up
/// silent bars (play P bars, mute M bars) and random mute. Every change is reported at once
/// through settingsChanged; the panel applies it from the next bar. The window can stay open
/// while the click plays; its keys work only inside it.
class PracticeWindow : public QWidget {
    Q_OBJECT

  public:
    PracticeWindow();

    /// Shows the settings without reporting them as a change.
    void setSettings(const PracticeSettings& settings);
    PracticeSettings settings() const;

    /// Shows the window beside `panel`, where the tutor window would open, without covering it;
    /// or, once the user has dragged it somewhere, at that place (kept on the screen).
    void showBeside(const QWidget& panel);

    /// Where the user dragged the window (this run or, through setPlace, an earlier one).
    std::optional<QPoint> place() const { return place_; }
    void setPlace(std::optional<QPoint> place) { place_ = place; }

    /// Shows a line in the window saying that its changes will not be saved, and why.
    void showSaveProblem(const QString& text);

  signals:
    void settingsChanged(const PracticeSettings& settings);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    void reportChange();

    QCheckBox* gapEnabled_ = nullptr;
    QSpinBox* playBars_ = nullptr;
    QSpinBox* muteBars_ = nullptr;
    QSpinBox* randomPercent_ = nullptr;
    QPushButton* close_ = nullptr;
    QLabel* saveProblem_ = nullptr;
    bool showing_ = false; // set while setSettings fills the controls
    std::optional<QPoint> place_;
    // A click on a label reaches the window too: only a move past the drag distance drags it.
    WindowDrag drag_{*this, WindowDrag::Start::PastDragDistance};
};

} // namespace orvalin
