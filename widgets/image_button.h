// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPixmap>
#include <QWidget>

namespace orvalin {

/// A push button drawn from two pictures: the normal one, and the pressed one shown while the
/// left button is held over it. It never takes the keyboard focus and shows the hand cursor.
///
/// Every press and release is reported with its mouse button and the point in the button's own
/// pixels, whatever the button. A left release over the button emits clicked() first and then
/// released(); a release elsewhere emits released() only. A double click counts as a second
/// press, so fast repeated clicks are never lost.
class ImageButton : public QWidget {
    Q_OBJECT

  public:
    explicit ImageButton(QWidget* parent = nullptr);

    /// Pictures at the button's size; a null pressed picture falls back to the normal one.
    void setPictures(const QPixmap& normal, const QPixmap& pressed);
    /// Renders two SVG files (for example Qt resource paths) at the button's current size; the
    /// pressed picture only when it is first shown.
    void setSvgPictures(const QString& normalPath, const QString& pressedPath);

    /// True while the left button that pressed this button is down and the pointer is over it.
    bool isShownPressed() const { return shownPressed_; }
    /// Shows the button pressed or not, for a press by the keyboard.
    void showPressed(bool shown) { setShownPressed(shown); }

    QSize sizeHint() const override;

  signals:
    void pressed(Qt::MouseButton button, QPoint point);
    void clicked();
    void released(Qt::MouseButton button, QPoint point);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    void setShownPressed(bool shown);

    QPixmap normal_;
    QPixmap pressed_;
    QString pressedSvg_; ///< the pressed picture, while it is not rendered yet
    bool leftHeld_ = false;
    bool shownPressed_ = false;
};

} // namespace orvalin
