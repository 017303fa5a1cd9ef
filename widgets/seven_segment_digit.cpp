// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/seven_segment_digit.h"

#include "widgets/segment_painter.h"

#include <QPainter>

namespace orvalin {

// Keeps one digit's pattern, colours and switches, and hands them to paintSegments on each paint
// event. Setters store their value and call update(), which only schedules a paint, so several
// changes in a row can share one. The widget is declared opaque, so Qt does not clear it first and
// paintEvent must cover the whole rectangle itself.
SevenSegmentDigit::SevenSegmentDigit(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
}

void SevenSegmentDigit::setSegments(SegmentPattern pattern) {
    // An unchanged pattern also emits no signal, so connected setters cannot echo it endlessly.
    if (pattern == segments_) {
        return;
    }
    segments_ = pattern;
    update();
    emit segmentsChanged(segments_);
}

void SevenSegmentDigit::showNumber(int n) {
    if (const auto pattern = figurePattern(n)) {
        setSegments(*pattern);
    }
}

void SevenSegmentDigit::setLowColor(const QColor& color) {
    low_ = color;
    update();
}

void SevenSegmentDigit::setHighColor(const QColor& color) {
    high_ = color;
    update();
}

void SevenSegmentDigit::setOutlineColor(const QColor& color) {
    outline_ = color;
    update();
}

void SevenSegmentDigit::setActiveOnly(bool on) {
    activeOnly_ = on;
    update();
}

void SevenSegmentDigit::setShowDecimal(bool on) {
    showDecimal_ = on;
    update();
}

void SevenSegmentDigit::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);

    // A margin keeps the outlines and the lean inside the control.
    const QRectF box =
        QRectF(rect()).adjusted(width() * 0.06, height() * 0.04, -width() * 0.06, -height() * 0.04);
    // paintSegments skips unlit segments whose colour is fully transparent.
    const SegmentColors colors{high_, activeOnly_ ? QColor(Qt::transparent) : low_, outline_};
    // At 100 by 200 pixels the box is 88 by 184, and the lean takes 0.05 * 184 = 9.2 pixels of its
    // width.
    const SegmentShape shape{0.19, 0.022, 0.05, showDecimal_};
    paintSegments(painter, box, segments_, colors, shape);
}

} // namespace orvalin
