// SPDX-License-Identifier: GPL-3.0-or-later
#include "timing/window/offset_scatter.h"

#include "timing/window/plot_paint.h"
#include "timing/window/plot_scale.h"
#include "timing/window/timing_text.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace orvalin {

namespace {

// Room around the plot for the labels: offsets at the left, times below, the legend above.
constexpr int kLeftMargin = 44;
constexpr int kRightMargin = 10;
constexpr int kTopMargin = 20;
constexpr int kBottomMargin = 18;

// The longest run the time axis shows; later hits sit at its end.
constexpr double kLongestSeconds = 24.0 * 3600.0;

// A step of the time axis that a clock reader expects, about six to the run.
double timeStep(double seconds) {
    // The first step that cuts the run into seven parts or fewer wins: 90 s is 9 parts of 10 s but
    // 6 of 15 s, so it gets 15.
    for (double step : {1.0, 2.0, 5.0, 10.0, 15.0, 30.0, 60.0, 120.0, 300.0, 600.0, 900.0, 1800.0})
        if (seconds / step <= 7.0)
            return step;
    // Reached by runs over 3.5 hours (7 times 1800 s). The longest axis, 24 hours, then has 24
    // parts.
    return 3600.0;
}

// Rounds to whole seconds and pads them to two digits: 65 gives "1:05". Minutes do not turn into
// hours, so 3600 gives "60:00".
QString minutesAndSeconds(double seconds) {
    const auto whole = static_cast<long long>(std::lround(seconds));
    return QStringLiteral("%1:%2").arg(whole / 60).arg(whole % 60, 2, 10, QLatin1Char('0'));
}

} // namespace

OffsetScatter::OffsetScatter(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("offsetScatter"));
    setMinimumSize(sizeHint());
}

// Replaces the whole of the run before. The hits may come in any order, since `paintEvent` looks
// for the latest time itself, and the list may be empty.
void OffsetScatter::setRun(std::vector<TimedHit> hits, double meanMs, double driftMsPerMinute) {
    hasRun_ = true;
    hits_ = std::move(hits);
    meanMs_ = meanMs;
    driftMsPerMinute_ = driftMsPerMinute;
    update();
}

void OffsetScatter::paintEvent(QPaintEvent* /*event*/) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRect inside = plot::drawGlass(p, *this);
    plot::useLabelFont(p);
    const QFontMetrics metrics(p.font());
    // `hasRun_` tells "nothing played yet" from "played, but nothing heard", which an empty
    // `hits_` alone could not.
    if (!hasRun_) {
        plot::drawPlaceholder(p, inside,
                              QStringLiteral("No run yet: turn on Listen and play along with the "
                                             "click. Your hits show here when the click stops."));
        return;
    }
    if (hits_.empty()) {
        plot::drawPlaceholder(p, inside, QStringLiteral("No hits were heard in the last run."));
        return;
    }

    std::vector<double> offsets;
    offsets.reserve(hits_.size());
    // Starting at one second keeps the time axis from having no length, as `xOf` divides by this,
    // even when all hits lie at time 0 or before it.
    double lastTime = 1.0;
    for (const TimedHit& hit : hits_) {
        offsets.push_back(hit.offsetMs);
        if (std::isfinite(hit.time))
            lastTime = std::max(lastTime, std::min(hit.time, kLongestSeconds));
    }
    // The offsets are passed on unfiltered; `offsetScale` leaves out those that are not finite.
    const double scale = offsetScale(offsets);
    const QRectF area =
        QRectF(inside).adjusted(kLeftMargin, kTopMargin, -kRightMargin, -kBottomMargin);
    // A hit before the first click has a negative time and is held at the left edge.
    const auto xOf = [&](double seconds) {
        return area.left() + clampToRange(seconds, 0.0, lastTime) / lastTime * area.width();
    };
    // Subtracted because y grows downwards, so late hits go up. With a scale of 50 and an area 160
    // pixels high, an offset of 25 lies 25 / 50 * 160 / 2 = 40 pixels above the centre.
    const auto yOf = [&](double ms) {
        return area.center().y() - clampToRange(ms, -scale, scale) / scale * area.height() / 2.0;
    };

    // Offset grid lines with their labels, the zero line brighter.
    for (int step = -2; step <= 2; ++step) {
        // Five lines at half-scale steps: a scale of 50 gives -50, -25, 0, 25 and 50.
        const double ms = scale * step / 2.0;
        const double y = yOf(ms);
        p.setPen(step == 0 ? plot::kZero : plot::kGrid);
        p.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
        p.setPen(plot::kDim);
        p.drawText(
            QRectF(inside.left(), y - metrics.height() / 2.0, kLeftMargin - 5, metrics.height()),
            Qt::AlignRight | Qt::AlignVCenter, step == 0 ? QStringLiteral("0 ms") : signedTick(ms));
    }
    p.drawText(QRectF(area.left() + 3, area.top(), 60, metrics.height()),
               Qt::AlignLeft | Qt::AlignTop, QStringLiteral("late"));
    p.drawText(QRectF(area.left() + 3, area.bottom() - metrics.height(), 60, metrics.height()),
               Qt::AlignLeft | Qt::AlignBottom, QStringLiteral("early"));

    // Time ticks below, in minutes and seconds from the first click.
    const double step = timeStep(lastTime);
    for (double t = 0.0; t <= lastTime + 1e-9; t += step) {
        const double x = xOf(t);
        p.setPen(plot::kGrid);
        p.drawLine(QPointF(x, area.top()), QPointF(x, area.bottom()));
        p.setPen(plot::kDim);
        const QString label = minutesAndSeconds(t);
        const double half = metrics.horizontalAdvance(label) / 2.0;
        // Holds a label near the end of the axis inside the frame, where centring it on its tick
        // could cut it off. `std::clamp` needs its low bound no higher than its high one, so the
        // label must be narrower than the frame.
        const double centre = std::clamp(x, inside.left() + half, inside.right() - half);
        p.drawText(QRectF(centre - half - 1, area.bottom() + 2, 2 * half + 2, metrics.height()),
                   Qt::AlignCenter, label);
    }

    // The drift: the least-squares line, which passes through the mean time and mean offset.
    double timeSum = 0.0;
    // Counts the hits that go into `timeSum`, which leaves out those without a finite time and
    // offset.
    std::size_t timed = 0;
    for (const TimedHit& hit : hits_)
        if (std::isfinite(hit.time) && std::isfinite(hit.offsetMs)) {
            timeSum += std::min(hit.time, kLongestSeconds);
            ++timed;
        }
    // A slope needs two hits at least, and this also guards the division by `timed`. The legend
    // uses the same flag, so line and entry appear together.
    const bool showDrift = timed >= 2 && std::isfinite(meanMs_) && std::isfinite(driftMsPerMinute_);
    if (showDrift) {
        const double meanTime = timeSum / static_cast<double>(timed);
        // The drift is per minute and `t` is in seconds, hence the 60. With a mean of 5 ms, a
        // drift of 3 ms per minute and a mean time of 60 s, the line starts at 2 ms and stands at
        // 8 ms after 120 s.
        const auto lineAt = [&](double t) {
            return meanMs_ + driftMsPerMinute_ / 60.0 * (t - meanTime);
        };
        // The clip must end with `restore`, or the legend above the area would not be drawn.
        p.save();
        p.setClipRect(area);
        p.setPen(QPen(plot::kText, 1.2, Qt::DashLine));
        p.drawLine(QPointF(xOf(0.0), yOf(lineAt(0.0))),
                   QPointF(xOf(lastTime), yOf(lineAt(lastTime))));
        p.restore();
    }

    // The hits: sounding beats over muted ones would hide the rings, so rings go last.
    for (bool muted : {false, true})
        for (const TimedHit& hit : hits_) {
            // An infinite time still passes, since `xOf` can hold it at an end of the axis; an
            // infinite offset does not.
            if (hit.muted != muted || !std::isfinite(hit.offsetMs) || std::isnan(hit.time))
                continue;
            const QPointF at(xOf(hit.time), yOf(hit.offsetMs));
            if (std::abs(hit.offsetMs) <= scale) {
                plot::drawHitDot(p, at, muted, 2.6);
                continue;
            }
            // Beyond the scale: an arrow at the edge pointing the way it went.
            const double tip = hit.offsetMs > 0 ? -1.0 : 1.0;
            // `at` is already on the edge, as `yOf` clamps, and it is the arrow's point. For a
            // late hit `tip` is -1, so the base lies 6 pixels below and the arrow points up; for
            // an early one it lies above and the arrow points down.
            QPainterPath arrow;
            arrow.moveTo(at.x(), at.y());
            arrow.lineTo(at.x() - 3.5, at.y() - tip * 6.0);
            arrow.lineTo(at.x() + 3.5, at.y() - tip * 6.0);
            arrow.closeSubpath();
            p.fillPath(arrow, muted ? plot::kMuted : plot::kSounding);
        }

    // The legend above the plot.
    const int baseline = inside.top() + metrics.ascent() + 3;
    int x = static_cast<int>(area.left());
    // Each call returns where the next entry starts, so the order of calls is the order on screen.
    x = plot::drawLegendDot(p, x, baseline, false, QStringLiteral("sounding beat"));
    x = plot::drawLegendDot(p, x, baseline, true, QStringLiteral("muted beat"));
    if (showDrift)
        plot::drawLegendLine(p, x, baseline, plot::kText, Qt::DashLine,
                             QStringLiteral("drift ") + msPerMinute(driftMsPerMinute_));
}

} // namespace orvalin
