// SPDX-License-Identifier: GPL-3.0-or-later
#include "timing/window/plot_paint.h"

#include <QFontMetrics>
#include <QPainter>
#include <QWidget>

namespace orvalin::plot {

namespace {

// Paints the parts the plots have in common: the frame, the placeholder text, the hit dots and the
// legend entries. The helpers work on the caller's painter and do not restore it, so a caller sets
// its own pen and brush after them. `drawGlass` goes first, since it fills the whole widget, and
// `useLabelFont` goes before the legend calls, which measure text in the painter's current font.
constexpr int kLegendMark = 14; // the width of a legend's dot or line
constexpr int kLegendGap = 12;  // between one entry and the next

} // namespace

QRect drawGlass(QPainter& p, const QWidget& widget) {
    const QRect outer = widget.rect();
    p.fillRect(outer, kGlass);
    p.setPen(kFrame);
    p.setBrush(Qt::NoBrush);
    // A one-pixel outline falls one pixel outside the rectangle at the right and bottom, so those
    // sides come in by one to stay within the widget.
    p.drawRect(outer.adjusted(0, 0, -1, -1));
    return outer.adjusted(1, 1, -1, -1);
}

void useLabelFont(QPainter& p) {
    QFont font = p.font();
    font.setPointSizeF(8.0);
    p.setFont(font);
}

void drawPlaceholder(QPainter& p, const QRect& area, const QString& text) {
    p.setPen(kDim);
    p.drawText(area.adjusted(8, 0, -8, 0), Qt::AlignCenter | Qt::TextWordWrap, text);
}

void drawHitDot(QPainter& p, QPointF centre, bool muted, double radius) {
    if (muted) {
        p.setPen(QPen(kMuted, 1.3));
        p.setBrush(Qt::NoBrush);
    } else {
        p.setPen(Qt::NoPen);
        p.setBrush(kSounding);
    }
    p.drawEllipse(centre, radius, radius);
}

int drawLegendDot(QPainter& p, int left, int baseline, bool muted, const QString& text) {
    const QFontMetrics metrics(p.font());
    // About half a letter's height above the baseline: with a baseline of 20 and an ascent of 10
    // the mark is centred at 16.
    const double middle = baseline - metrics.ascent() / 2.0 + 1.0;
    drawHitDot(p, QPointF(left + kLegendMark / 2.0, middle), muted, 3.0);
    // Text takes the pen's colour, and `drawHitDot` leaves either no pen or an amber one.
    p.setPen(kText);
    p.drawText(left + kLegendMark + 3, baseline, text);
    return left + kLegendMark + 3 + metrics.horizontalAdvance(text) + kLegendGap;
}

int drawLegendLine(QPainter& p, int left, int baseline, const QColor& colour, Qt::PenStyle style,
                   const QString& text) {
    const QFontMetrics metrics(p.font());
    const double middle = baseline - metrics.ascent() / 2.0 + 1.0;
    p.setPen(QPen(colour, 1.5, style));
    p.drawLine(QPointF(left, middle), QPointF(left + kLegendMark, middle));
    p.setPen(kText);
    p.drawText(left + kLegendMark + 3, baseline, text);
    // From 44, a text 40 pixels wide gives 44 + 14 + 3 + 40 + 12 = 113.
    return left + kLegendMark + 3 + metrics.horizontalAdvance(text) + kLegendGap;
}

} // namespace orvalin::plot
