// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/image_button.h"

#include "widgets/render_svg.h"

#include <QMouseEvent>
#include <QPainter>

namespace orvalin {

// Draws a button from two pixmaps and follows the left button through press, move and release.
// leftHeld_ remembers that the press began here, while shownPressed_ follows the pointer and
// selects the picture, so dragging off shows the normal picture and dragging back shows the
// pressed one again. A pressed picture given as SVG stays a path until a paint needs it.
ImageButton::ImageButton(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void ImageButton::setPictures(const QPixmap& normal, const QPixmap& pressed) {
    normal_ = normal;
    pressed_ = pressed;
    pressedSvg_.clear();
    update();
}

void ImageButton::setSvgPictures(const QString& normalPath, const QString& pressedPath) {
    // Size and pixel ratio are read now, so the button needs its size before this call; after a
    // later resize paintEvent stretches this picture. setPictures clears pressedSvg_, so the new
    // path is stored after it.
    setPictures(renderSvg(normalPath, size(), devicePixelRatioF()), {});
    pressedSvg_ = pressedPath;
}

QSize ImageButton::sizeHint() const {
    return normal_.isNull() ? QSize(21, 21) : normal_.deviceIndependentSize().toSize();
}

void ImageButton::paintEvent(QPaintEvent* /*event*/) {
    // Most buttons are never pressed in a run, or not soon: their pressed picture waits.
    if (shownPressed_ && !pressedSvg_.isEmpty()) {
        pressed_ = renderSvg(pressedSvg_, size(), devicePixelRatioF());
        pressedSvg_.clear();
    }
    const QPixmap& picture = shownPressed_ && !pressed_.isNull() ? pressed_ : normal_;
    if (!picture.isNull()) {
        QPainter painter(this);
        painter.drawPixmap(rect(), picture);
    }
}

void ImageButton::mousePressEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    if (event->button() == Qt::LeftButton) {
        leftHeld_ = true;
        setShownPressed(true);
    }
    emit pressed(event->button(), point);
}

void ImageButton::mouseDoubleClickEvent(QMouseEvent* event) {
    // The second press of a fast double click is still a press.
    mousePressEvent(event);
}

void ImageButton::mouseMoveEvent(QMouseEvent* event) {
    if (leftHeld_) {
        setShownPressed(rect().contains(event->position().toPoint()));
    }
}

void ImageButton::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    // Worked out before leftHeld_ is cleared below. On a 21 by 21 button a release at (20, 20) is
    // a click, one at (21, 20) is not.
    const bool leftClick = event->button() == Qt::LeftButton && leftHeld_ && rect().contains(point);
    if (event->button() == Qt::LeftButton) {
        leftHeld_ = false;
        setShownPressed(false);
    }
    if (leftClick) {
        emit clicked();
    }
    emit released(event->button(), point);
}

void ImageButton::setShownPressed(bool shown) {
    if (shown != shownPressed_) {
        shownPressed_ = shown;
        update();
    }
}

} // namespace orvalin
