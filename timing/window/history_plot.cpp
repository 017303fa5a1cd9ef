// SPDX-License-Identifier: GPL-3.0-or-later
#include "timing/window/history_plot.h"

#include "timing/window/plot_paint.h"
#include "timing/window/plot_scale.h"
#include "timing/window/timing_text.h"

#include <QDate>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace orvalin {

namespace {

// Draws the spread and the mean of past runs as two lines, one dot per run. `setRuns` filters the
// list through `playedRuns`, notes how many passed, keeps the newest `kShown` and asks for a
// repaint. `paintEvent` works out the range, the ticks and the places afresh from those stored
// runs each time, so a resize needs no extra step. Nothing here sorts: the runs must arrive oldest
// first, or the cut drops the wrong ones and the days below mislead.
constexpr int kLeftMargin = 34;
constexpr int kRightMargin = 10;
constexpr int kTopMargin = 20;
constexpr int kBottomMargin = 18;
// Beyond this the plot would say nothing a musician needs; such figures sit at its edge.
constexpr double kLargestMs = 1000.0;

// The C locale keeps the month in English whatever the system's language, as in "3 Mar". A start
// that is not a real calendar date gives an empty string, so its label stays blank.
QString dayOf(const RunStart& start) {
    const QDate date(start.year, start.month, start.day);
    return date.isValid() ? QLocale::c().toString(date, QStringLiteral("d MMM")) : QString();
}

} // namespace

HistoryPlot::HistoryPlot(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("historyPlot"));
    setMinimumSize(sizeHint());
}

// Keeps the order of `runs`, which `setRuns` relies on. Not-a-number figures are tested for here,
// but an infinite one passes: `paintEvent` leaves it out of the range and `yOf` holds it at the
// edge.
std::vector<RunSummary> playedRuns(const std::vector<RunSummary>& runs) {
    std::vector<RunSummary> played;
    for (const RunSummary& run : runs)
        if (run.hits > 0 && !std::isnan(run.meanMs) && !std::isnan(run.spreadMs))
            played.push_back(run);
    return played;
}

void HistoryPlot::setRuns(const std::vector<RunSummary>& runs) {
    runs_ = playedRuns(runs);
    // Counted before the cut below, so that the caption can still say "last 30 of 45 runs".
    played_ = runs_.size();
    // The oldest are at the front: of 45 runs the first 15 go. The test also keeps `end() -
    // kShown` from reaching before the beginning of a shorter list.
    if (runs_.size() > kShown)
        runs_.erase(runs_.begin(), runs_.end() - static_cast<std::ptrdiff_t>(kShown));
    update();
}

void HistoryPlot::paintEvent(QPaintEvent* /*event*/) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRect inside = plot::drawGlass(p, *this);
    plot::useLabelFont(p);
    const QFontMetrics metrics(p.font());
    // Must return here: `front()`, `back()` and `count - 1` below need at least one run.
    if (runs_.empty()) {
        plot::drawPlaceholder(p, inside, QStringLiteral("Your runs will show here, run by run."));
        return;
    }

    // The vertical range holds every spread and mean, and zero.
    double low = 0.0;
    // Starting from 0 and 1 keeps zero in the range and the span at 1 ms or more, so `yOf` does
    // not divide by zero even when all figures are 0.
    double high = 1.0;
    for (const RunSummary& run : runs_)
        for (double ms : {run.spreadMs, run.meanMs})
            if (std::isfinite(ms)) {
                // Each bound is limited on its own side: a mean of 3000 ms lifts `high` to 1000
                // and leaves `low` alone.
                low = std::min(low, std::max(ms, -kLargestMs));
                high = std::max(high, std::min(ms, kLargestMs));
            }
    // The bounds go outwards to whole steps, which puts zero on a grid line. A mean of -7 and a
    // spread of 18 span 25, so the step is 10 and the axis runs from -10 to 20.
    const double step = niceStep(high - low, 3);
    low = std::floor(low / step) * step;
    high = std::ceil(high / step) * step;

    const QRectF area =
        QRectF(inside).adjusted(kLeftMargin, kTopMargin, -kRightMargin, -kBottomMargin);
    const std::size_t count = runs_.size();
    // A single run sits in the middle, since `count - 1` would be zero.
    const auto xOf = [&](std::size_t i) {
        return count == 1 ? area.center().x()
                          : area.left() + area.width() * static_cast<double>(i) /
                                              static_cast<double>(count - 1);
    };
    const auto yOf = [&](double ms) {
        return area.bottom() - (clampToRange(ms, low, high) - low) / (high - low) * area.height();
    };

    // Repeated adding can leave `ms` slightly off a whole step. The half step of slack keeps the
    // top line from being lost, and the same tolerance finds the zero line.
    for (double ms = low; ms <= high + step / 2; ms += step) {
        const double y = yOf(ms);
        p.setPen(std::abs(ms) < step / 2 ? plot::kZero : plot::kGrid);
        p.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
        p.setPen(plot::kDim);
        p.drawText(
            QRectF(inside.left(), y - metrics.height() / 2.0, kLeftMargin - 5, metrics.height()),
            Qt::AlignRight | Qt::AlignVCenter, signedTick(ms));
    }

    // Each series as a line through its runs' dots.
    const auto drawSeries = [&](const QColor& colour, auto figure) {
        QPainterPath line;
        for (std::size_t i = 0; i < count; ++i) {
            const QPointF at(xOf(i), yOf(figure(runs_[i])));
            if (i == 0)
                line.moveTo(at);
            else
                line.lineTo(at);
        }
        p.setPen(QPen(colour, 1.5));
        // The series before left its brush set, and `drawPath` would fill the shape under the line
        // with it.
        p.setBrush(Qt::NoBrush);
        p.drawPath(line);
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        for (std::size_t i = 0; i < count; ++i)
            p.drawEllipse(QPointF(xOf(i), yOf(figure(runs_[i]))), 2.2, 2.2);
    };
    // The mean goes second, so it lies on top where the two lines meet.
    drawSeries(plot::kSpread, [](const RunSummary& run) { return run.spreadMs; });
    drawSeries(plot::kSounding, [](const RunSummary& run) { return run.meanMs; });

    // The first and the last day below, and the latest run's figures in the legend.
    p.setPen(plot::kDim);
    // From the plot's left edge: the offsets' labels take the margin.
    const QRectF below(area.left(), area.bottom() + 2, inside.right() - 3 - area.left(),
                       metrics.height());
    p.drawText(below, Qt::AlignLeft | Qt::AlignVCenter, dayOf(runs_.front().start));
    // One run has one day, already written at the left.
    if (count > 1)
        p.drawText(below, Qt::AlignRight | Qt::AlignVCenter, dayOf(runs_.back().start));
    // `played_` exceeds `count` just when `setRuns` cut the list.
    const QString runsText = played_ > count
                                 ? QStringLiteral("last %1 of %2 runs").arg(count).arg(played_)
                                 : QStringLiteral("%1 run%2").arg(count).arg(count == 1 ? "" : "s");
    p.drawText(below, Qt::AlignHCenter | Qt::AlignVCenter, runsText);

    const int baseline = inside.top() + metrics.ascent() + 3;
    int x = static_cast<int>(area.left());
    x = plot::drawLegendLine(p, x, baseline, plot::kSpread, Qt::SolidLine,
                             QStringLiteral("spread"));
    plot::drawLegendLine(p, x, baseline, plot::kSounding, Qt::SolidLine, QStringLiteral("mean"));
}

} // namespace orvalin
