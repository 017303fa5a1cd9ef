// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/svg_picture.h"

#include <QMouseEvent>
#include <QPainter>

namespace orvalin {

// Paints an SVG scaled to the widget's fixed size, with a renderer made in the first paintEvent
// and kept for later ones, and takes a left-button release as a click if it is inside the
// rectangle.
SvgPicture::SvgPicture(const QString& resource, QSize size, QWidget* parent)
    : QWidget(parent), resource_(resource) {
    setFixedSize(size);
}

void SvgPicture::paintEvent(QPaintEvent* /*event*/) {
    if (!renderer_)
        renderer_ = std::make_unique<QSvgRenderer>(resource_);
    QPainter painter(this);
    renderer_->render(&painter, QRectF(rect()));
}

void SvgPicture::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        emit clicked();
    }
}

} // namespace orvalin
