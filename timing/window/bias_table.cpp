// SPDX-License-Identifier: GPL-3.0-or-later
#include "timing/window/bias_table.h"

#include "timing/window/timing_text.h"

#include <QGridLayout>
#include <QLabel>
#include <limits>
#include <map>

namespace orvalin {

namespace {

// Shows mean offsets in a grid with a column per bar position, wrapping after kPerRow of them.
// setFigures empties the grid, merges the figures for all hits and for muted hits into one map
// ordered by position, and builds fresh labels from it. The constructor calls it with empty
// figures, so the row heads and dashes are there before any run.
constexpr auto kDim = "color: #8c8c8c;";
constexpr auto kValue = "color: #9dff3c;";

QLabel* cell(QWidget* parent, const QString& text, const char* style, Qt::Alignment align) {
    auto* label = new QLabel(text, parent);
    label->setStyleSheet(QString::fromLatin1(style));
    label->setAlignment(align | Qt::AlignVCenter);
    return label;
}

} // namespace

BiasTable::BiasTable(QWidget* parent) : QWidget(parent), grid_(new QGridLayout(this)) {
    setObjectName(QStringLiteral("biasTable"));
    grid_->setContentsMargins(0, 0, 0, 0);
    grid_->setHorizontalSpacing(6);
    grid_->setVerticalSpacing(2);
    setFigures({});
}

void BiasTable::setFigures(const RunFigures& figures) {
    // takeAt gives up the item but deletes neither it nor its label, so both are deleted here, the
    // label first because it is reached through the item.
    while (QLayoutItem* item = grid_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // A grid layout keeps its row count and minimum heights after its items are gone.
    for (int row = 0; row < grid_->rowCount(); ++row)
        grid_->setRowMinimumHeight(row, 0); // the gaps of a longer bar before
    // Every position any hit was at, in order; a position without muted hits shows "–".
    std::map<int, std::pair<double, double>> positions;
    // NaN marks a missing mean; 0 could not, being a possible mean.
    constexpr double kNone = std::numeric_limits<double>::quiet_NaN();
    for (const PositionBias& bias : figures.all.bias)
        if (bias.hits > 0)
            positions[bias.barPosition] = {bias.meanMs, kNone};
    // try_emplace leaves an entry from the loop above untouched, so its first mean survives and
    // only the second is set; a position found only here gets NaN for the first.
    for (const PositionBias& bias : figures.muted.bias)
        if (bias.hits > 0)
            positions.try_emplace(bias.barPosition, kNone, kNone).first->second.second =
                bias.meanMs;

    const auto rowHeads = [&](int row) {
        grid_->addWidget(cell(this, QStringLiteral("Beat"), kDim, Qt::AlignLeft), row, 0);
        grid_->addWidget(cell(this, QStringLiteral("All"), kDim, Qt::AlignLeft), row + 1, 0);
        grid_->addWidget(cell(this, QStringLiteral("Muted"), kDim, Qt::AlignLeft), row + 2, 0);
    };
    // The loop below does nothing without positions, so the heads and one dash for each mean are
    // placed here.
    if (positions.empty()) {
        rowHeads(0);
        grid_->addWidget(cell(this, QStringLiteral("\u2013"), kValue, Qt::AlignRight), 1, 1);
        grid_->addWidget(cell(this, QStringLiteral("\u2013"), kValue, Qt::AlignRight), 2, 1);
    }
    int index = 0;
    for (const auto& [position, means] : positions) {
        // Each row of positions takes three rows of the grid and an empty one between them.
        const int row = index / kPerRow * 4;
        // Column 0 holds the heads. With six to a row, index 7 lands in row 7 / 6 * 4 = 4 (integer
        // division) and column 2.
        const int column = index % kPerRow + 1;
        // Column 1 starts a new block, which needs its own heads; from the second block on, the
        // empty row above it becomes a gap.
        if (column == 1) {
            rowHeads(row);
            if (row > 0)
                grid_->setRowMinimumHeight(row - 1, 6);
        }
        const QString number = QString::number(position);
        QLabel* head = cell(this, number, kDim, Qt::AlignRight);
        head->setObjectName(QStringLiteral("bias") + number);
        QLabel* all = cell(this, signedNumber(means.first), kValue, Qt::AlignRight);
        all->setObjectName(QStringLiteral("allBias") + number);
        QLabel* muted = cell(this, signedNumber(means.second), kValue, Qt::AlignRight);
        muted->setObjectName(QStringLiteral("mutedBias") + number);
        grid_->addWidget(head, row, column);
        grid_->addWidget(all, row + 1, column);
        grid_->addWidget(muted, row + 2, column);
        ++index;
    }
    // The column past the last position takes the spare width, so the others stay together at the
    // left.
    grid_->setColumnStretch(kPerRow + 1, 1);
}

} // namespace orvalin
