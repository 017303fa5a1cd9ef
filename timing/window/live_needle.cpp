// SPDX-License-Identifier: GPL-3.0-or-later
#include "timing/window/live_needle.h"

#include "timing/window/plot_paint.h"
#include "timing/window/plot_scale.h"
#include "timing/window/timing_text.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace orvalin {

// Shows the latest hits on a scale of fixed range. `addHit` puts each offset at the back of a
// short queue, drops the oldest beyond `kShown` and asks for a repaint; `clear` empties the queue.
// `paintEvent` draws the scale first, then the queue from old to new, so the newest mark lies on
// top. The vertical places are fixed pixel counts from the frame's top and do not stretch with the
// widget.
LiveNeedle::LiveNeedle(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("liveNeedle"));
    setMinimumSize(sizeHint());
}

void LiveNeedle::addHit(double offsetMs, bool muted) {
    if (std::isnan(offsetMs))
        return; // not a time at all: nowhere on the scale would be true
    marks_.push_back({offsetMs, muted});
    // The fade in `paintEvent` divides by `kShown`, so the queue must not grow longer, or the
    // opacity could pass 1.
    while (marks_.size() > kShown)
        marks_.pop_front();
    update();
}

void LiveNeedle::clear() {
    marks_.clear();
    update();
}

void LiveNeedle::paintEvent(QPaintEvent* /*event*/) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRect inside = plot::drawGlass(p, *this);
    plot::useLabelFont(p);
    const QFontMetrics metrics(p.font());

    // The scale: a track across the middle band, ticks every 10 ms, labels every 25.
    const int left = inside.left() + 14;
    const int right = inside.right() - 14;
    const int track = inside.top() + 36;
    // At the hinted width of 260 the track runs from 15 to 244: an offset of 0 lands at 129.5, one
    // of 25 at 186.75, and one of 80 is held at 244.
    const auto xOf = [&](double ms) {
        const double clamped = clampToRange(ms, -kScaleMs, kScaleMs);
        return left + (clamped + kScaleMs) / (2.0 * kScaleMs) * (right - left);
    };
    p.setPen(plot::kZero);
    p.drawLine(left, track, right, track);
    for (int ms = -50; ms <= 50; ms += 10) {
        const double x = xOf(ms);
        const int tick = ms == 0 ? 7 : ms % 50 == 0 ? 5 : 3;
        p.setPen(ms == 0 ? plot::kText : plot::kZero);
        p.drawLine(QPointF(x, track - tick), QPointF(x, track + tick));
        if (ms % 25 == 0) {
            const QString label = signedTick(ms);
            p.setPen(plot::kDim);
            p.drawText(QRectF(x - 20, track + 7, 40, metrics.height()), Qt::AlignCenter, label);
        }
    }
    p.setPen(plot::kDim);
    const QRect words(inside.left() + 6, inside.top() + 3, inside.width() - 12, metrics.height());
    p.drawText(words, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("\u25c2 early"));
    p.drawText(words, Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("late \u25b8"));

    // Without hits the unit stands where the newest offset would, and `back()` below is not
    // reached on an empty queue.
    if (marks_.empty()) {
        p.drawText(words, Qt::AlignCenter, QStringLiteral("ms"));
        return;
    }

    // The earlier hits fade with age; the newest is the needle.
    for (std::size_t i = 0; i + 1 < marks_.size(); ++i) {
        QColor colour = marks_[i].muted ? plot::kMuted : plot::kSounding;
        // Opacity follows the place in the queue, not the time passed. A full queue goes from 0.31
        // for the oldest to 0.69 for the last before the needle; with three hits the two old marks
        // get 0.31 and 0.375.
        colour.setAlphaF(0.25f + 0.5f * static_cast<float>(i + 1) / static_cast<float>(kShown));
        p.setPen(QPen(colour, 2.0));
        const double x = xOf(marks_[i].offsetMs);
        p.drawLine(QPointF(x, track - 8), QPointF(x, track + 2));
    }
    const Mark& newest = marks_.back();
    const QColor colour = newest.muted ? plot::kMuted : plot::kSounding;
    const double x = xOf(newest.offsetMs);
    p.setPen(QPen(colour, 2.0));
    p.drawLine(QPointF(x, track - 16), QPointF(x, track + 4));
    QPainterPath head;
    // The triangle's point reaches one pixel below the needle's top end, so no gap shows between
    // them.
    head.moveTo(x - 5, track - 22);
    head.lineTo(x + 5, track - 22);
    head.lineTo(x, track - 15);
    head.closeSubpath();
    p.fillPath(head, colour);

    QFont bold = p.font();
    bold.setBold(true);
    p.setFont(bold);
    p.setPen(colour);
    p.drawText(words, Qt::AlignCenter, signedMs(newest.offsetMs));
}

} // namespace orvalin
