// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/counter.h"

#include "widgets/segment_painter.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace orvalin {
namespace {

// The look of the panel's LCD window.
const QColor lcdBackground{0x0b, 0x0f, 0x0a};
const QColor lcdLit{0x9d, 0xff, 0x3c};
const QColor lcdGhost{0x1b, 0x26, 0x17};

} // namespace

Counter::Counter(QWidget* parent)
    : QWidget(parent), background_(lcdBackground), lit_(lcdLit), unlit_(lcdGhost) {
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void Counter::setValue(std::uint32_t value) {
    if (value == value_) {
        return;
    }
    // Stored before the signal, so a handler that sets the value again (a clamp) sees its own
    // change through and the rest of this emission reads the final value.
    value_ = value;
    update();
    emit valueChanged(value_);
}

void Counter::setDigits(int digits) {
    digits_ = std::clamp(digits, 1, 10);
    update();
}

void Counter::setColors(const QColor& background, const QColor& lit, const QColor& unlit) {
    background_ = background;
    lit_ = lit;
    unlit_ = unlit;
    update();
}

QString Counter::shownText() const {
    const QString number = QString::number(value_);
    if (number.size() >= digits_) {
        return number.right(digits_);
    }
    return QString(digits_ - number.size(), QLatin1Char(' ')) + number;
}

QSize Counter::sizeHint() const {
    return {digits_ * 20, 31};
}

void Counter::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.fillRect(rect(), background_);

    const QString text = shownText();
    const double cell = static_cast<double>(width()) / digits_;
    const double h = height();
    // Small LCDs get whole-pixel glyphs with a one-pixel margin; larger ones get bevelled
    // glyphs with air around them and a slight lean.
    const bool small = h < 20.0;
    const double glyphHeight = small ? h - 1.0 : h * 0.78;
    const double glyphWidth = small ? std::floor(cell) - 2.0 : cell * 0.74;
    const double top = small ? 0.0 : (h - glyphHeight) / 2.0;
    const SegmentColors colors{lit_, unlit_};
    const SegmentShape shape{0.21, 0.045, small ? 0.0 : 0.06, false};

    for (int i = 0; i < digits_; ++i) {
        const QChar c = text.at(i);
        const SegmentPattern lit = c.isDigit() ? *figurePattern(c.digitValue()) : noSegments;
        const double left =
            small ? std::floor(i * cell) + 1.0 : i * cell + (cell - glyphWidth) / 2.0;
        paintSegments(painter, QRectF(left, top, glyphWidth, glyphHeight), lit, colors, shape);
    }
}

void Counter::mousePressEvent(QMouseEvent* event) {
    emit pressed(event->button(), event->position().toPoint());
}

void Counter::mouseDoubleClickEvent(QMouseEvent* event) {
    mousePressEvent(event);
}

} // namespace orvalin
