// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/bitmap_image.h"

#include <QMouseEvent>
#include <QPainter>

namespace orvalin {

// Paints one frame of a shared picture list, stretched over the widget, and turns mouse events
// into signals in widget pixels. Frame numbers are not checked here: the list answers an unknown
// one with a null pixmap, which paints nothing.
BitmapImage::BitmapImage(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
}

void BitmapImage::setList(const BitmapList& list) {
    // The copy shares its frames with the caller's list, so a frame appended there later is found
    // here too, but nothing repaints for it.
    list_ = list;
    update();
}

void BitmapImage::setFrame(int index) {
    if (index != frame_) {
        frame_ = index;
        update();
        emit frameChanged(index);
    }
}

QSize BitmapImage::sizeHint() const {
    const QPixmap first = list_.frame(0);
    return first.isNull() ? QSize(16, 16) : first.deviceIndependentSize().toSize();
}

void BitmapImage::paintEvent(QPaintEvent* /*event*/) {
    const QPixmap picture = list_.frame(frame_);
    if (!picture.isNull()) {
        QPainter painter(this);
        painter.drawPixmap(rect(), picture);
    }
}

void BitmapImage::mousePressEvent(QMouseEvent* event) {
    emit mousePressed(event->button(), event->position().toPoint());
}

void BitmapImage::mouseDoubleClickEvent(QMouseEvent* event) {
    mousePressEvent(event);
}

void BitmapImage::mouseMoveEvent(QMouseEvent* event) {
    emit mouseMoved(event->buttons(), event->position().toPoint());
}

void BitmapImage::mouseReleaseEvent(QMouseEvent* event) {
    emit mouseReleased(event->button(), event->position().toPoint());
}

} // namespace orvalin
