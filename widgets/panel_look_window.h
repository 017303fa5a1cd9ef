// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "widgets/window_drag.h"

#include <QWidget>
#include <optional>

namespace orvalin {

/// A small borderless window in the panel's look, opened beside the panel: the panel's dark
/// body, a title band with the title in the display glass's green, a light edge, and controls
/// styled to match. It is dragged by its background, remembers where the user put it, and
/// Escape hides it. The practice and timing windows are made of it.
class PanelLookWindow : public QWidget {
    Q_OBJECT

  public:
    /// The height of the title band; the contents start below it.
    static constexpr int kTitleHeight = 26;

    explicit PanelLookWindow(const QString& title);

    /// Shows the window beside `panel`, where the tutor window would open, without covering it;
    /// or, once the user has dragged it somewhere, at that place (kept on the screen).
    void showBeside(const QWidget& panel);

    /// Where the user dragged the window (this run or, through setPlace, an earlier one).
    std::optional<QPoint> place() const { return place_; }
    void setPlace(std::optional<QPoint> place) { place_ = place; }

  protected:
    /// The control that has the focus when the window is shown.
    void setFirstControl(QWidget* control) { firstControl_ = control; }

    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    QWidget* firstControl_ = nullptr;
    std::optional<QPoint> place_;
    std::optional<QPoint> pressPoint_; // a press not yet moved past the drag distance
    WindowDrag drag_{*this};
};

/// Marks `label` as a problem line (amber) or an ordinary one, restyling it at once.
void setProblemLook(QWidget& label, bool problem);

} // namespace orvalin
