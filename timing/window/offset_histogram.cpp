// SPDX-License-Identifier: GPL-3.0-or-later
#include "timing/window/offset_histogram.h"

#include "timing/window/plot_paint.h"
#include "timing/window/plot_scale.h"
#include "timing/window/timing_text.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace orvalin {

namespace {

// Counts a run's offsets into bins and paints them as stacked bars. `setRun` does the counting
// once: it picks the scale from all offsets, fills both bin arrays and keeps the mean.
// `paintEvent` then fits those counts to the widget's present size. The binning and `xOf` use the
// same formula over `scale_`, which is what lines the zero and mean marks up with the bars, so a
// change to one needs the same change to the other.
constexpr int kSideMargin = 12;
constexpr int kTopMargin = 20;
constexpr int kBottomMargin = 18;

} // namespace

OffsetHistogram::OffsetHistogram(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("offsetHistogram"));
    setMinimumSize(sizeHint());
}

void OffsetHistogram::setRun(const std::vector<TimedHit>& hits, double meanMs) {
    hasRun_ = true;
    meanMs_ = meanMs;
    std::vector<double> offsets;
    offsets.reserve(hits.size());
    for (const TimedHit& hit : hits)
        offsets.push_back(hit.offsetMs);
    // Has to come before the binning, which divides by it. Offsets that are not finite may be in
    // the list, as `offsetScale` skips them.
    scale_ = offsetScale(offsets);
    sounding_.fill(0);
    muted_.fill(0);
    for (const TimedHit& hit : hits) {
        // `clampToRange` turns not-a-number into the low end, so such a hit would count as the
        // earliest of all.
        if (std::isnan(hit.offsetMs))
            continue;
        // On a scale of 50, an offset of -12 gives 38 / 100 = 0.38, times 20 is 7.6, so bin 7.
        // Zero opens bin 10. An offset of 50 or more gives 20, which the clamp brings back to bin
        // 19.
        const double place = (clampToRange(hit.offsetMs, -scale_, scale_) + scale_) / (2 * scale_);
        const int bin = std::clamp(static_cast<int>(place * kBins), 0, kBins - 1);
        ++(hit.muted ? muted_ : sounding_)[static_cast<std::size_t>(bin)];
    }
    update();
}

void OffsetHistogram::paintEvent(QPaintEvent* /*event*/) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRect inside = plot::drawGlass(p, *this);
    plot::useLabelFont(p);
    const QFontMetrics metrics(p.font());
    // The two counts of a bin are added because their bars stand on each other; the highest stack
    // fills the plot's height.
    int tallest = 0;
    for (std::size_t i = 0; i < kBins; ++i)
        tallest = std::max(tallest, sounding_[i] + muted_[i]);
    // A run whose offsets are all not-a-number has empty bins too, and `heightOf` must not divide
    // by zero.
    if (!hasRun_ || tallest == 0) {
        plot::drawPlaceholder(p, inside, QStringLiteral("No hits to count yet."));
        return;
    }

    const QRectF area =
        QRectF(inside).adjusted(kSideMargin, kTopMargin, -kSideMargin, -kBottomMargin);
    const double binWidth = area.width() / kBins;
    const auto xOf = [&](double ms) {
        return area.left() +
               (clampToRange(ms, -scale_, scale_) + scale_) / (2 * scale_) * area.width();
    };
    const auto heightOf = [&](int count) { return area.height() * count / tallest; };

    for (std::size_t i = 0; i < kBins; ++i) {
        // Half a pixel in and one pixel narrower leaves a gap of one pixel between neighbouring
        // bars.
        const double left = area.left() + binWidth * static_cast<double>(i) + 0.5;
        const double soundingHeight = heightOf(sounding_[i]);
        const double mutedHeight = heightOf(muted_[i]);
        p.fillRect(QRectF(left, area.bottom() - soundingHeight, binWidth - 1.0, soundingHeight),
                   plot::kSounding);
        p.fillRect(
            QRectF(left, area.bottom() - soundingHeight - mutedHeight, binWidth - 1.0, mutedHeight),
            plot::kMuted);
    }

    // The zero line, the mean, and the scale's ends below.
    p.setPen(QPen(plot::kZero, 1.0));
    p.drawLine(QPointF(xOf(0.0), area.top()), QPointF(xOf(0.0), area.bottom()));
    // Without this test a mean that is not a number would be drawn at the left edge, like a very
    // early one.
    if (std::isfinite(meanMs_)) {
        p.setPen(QPen(plot::kText, 1.2, Qt::DashLine));
        p.drawLine(QPointF(xOf(meanMs_), area.top() - 2), QPointF(xOf(meanMs_), area.bottom()));
    }
    p.setPen(plot::kDim);
    const QRectF below(inside.left() + 4, area.bottom() + 2, inside.width() - 8, metrics.height());
    p.drawText(below, Qt::AlignLeft | Qt::AlignVCenter,
               signedTick(-scale_) + QStringLiteral(" early"));
    p.drawText(below, Qt::AlignHCenter | Qt::AlignVCenter, QStringLiteral("0 ms"));
    p.drawText(below, Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("late ") + signedTick(scale_));

    const int baseline = inside.top() + metrics.ascent() + 3;
    plot::drawLegendLine(p, static_cast<int>(area.left()), baseline, plot::kText, Qt::DashLine,
                         QStringLiteral("mean ") + signedMs(meanMs_));
}

} // namespace orvalin
