// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "widgets/bitmap_list.h"

#include <QWidget>

namespace orvalin {

/// Shows one frame of a BitmapList. The current frame number can be read back (the beat
/// indicators count from it); a number with no frame in the list shows nothing.
///
/// Presses, moves and releases of any mouse button are reported in the widget's own pixels
/// (the mode slider is dragged through them). The cursor is the caller's choice.
class BitmapImage : public QWidget {
    Q_OBJECT

  public:
    explicit BitmapImage(QWidget* parent = nullptr);

    /// The list is copied (pixmaps are shared, so this is cheap).
    void setList(const BitmapList& list);
    const BitmapList& list() const { return list_; }

    /// Shows frame `index`; repaints only when the number changes.
    void setFrame(int index);
    int frame() const { return frame_; }

    QSize sizeHint() const override;

  signals:
    /// A new frame is shown.
    void frameChanged(int index);
    void mousePressed(Qt::MouseButton button, QPoint point);
    /// While a button is held the moves keep coming here even outside the widget.
    void mouseMoved(Qt::MouseButtons buttons, QPoint point);
    void mouseReleased(Qt::MouseButton button, QPoint point);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    BitmapList list_;
    int frame_ = 0;
};

} // namespace orvalin
