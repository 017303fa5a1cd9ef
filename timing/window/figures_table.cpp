// SPDX-License-Identifier: GPL-3.0-or-later
#include "timing/window/figures_table.h"

#include "timing/window/timing_text.h"

#include <QGridLayout>
#include <QLabel>

namespace orvalin {

namespace {

// Shows hits, mean, spread and drift side by side for all beats and for muted beats. The
// constructor builds the labels once and keeps those that hold values in all_ and muted_;
// setFigures then only changes their text. A dash stands wherever too few hits leave a figure
// undefined.
const QString kMissing = QStringLiteral("\u2013");

} // namespace

FiguresTable::FiguresTable(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("figuresTable"));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(3);

    const auto heading = [&](const QString& text, int row, int column) {
        auto* label = new QLabel(text, this);
        label->setStyleSheet(QStringLiteral("color: #8c8c8c;"));
        grid->addWidget(label, row, column, Qt::AlignLeft | Qt::AlignTop);
    };
    heading(QStringLiteral("All beats"), 0, 1);
    heading(QStringLiteral("Muted beats"), 0, 2);
    const QString rows[] = {QStringLiteral("Hits"), QStringLiteral("Mean"),
                            QStringLiteral("Spread (SD)"), QStringLiteral("Drift")};
    // Row 0 holds the headings, so the names start at row 1; their order must match the row
    // numbers given to value() below.
    for (int row = 0; row < 4; ++row)
        grid->addWidget(new QLabel(rows[row], this), row + 1, 0, Qt::AlignLeft | Qt::AlignTop);

    // Builds the four value labels of one column and returns them for show() to fill. Prefix and
    // name join into the object name, "all" and "Mean" giving "allMean".
    const auto makeColumn = [&](const char* prefix, int column) {
        const auto value = [&](const char* name, int row) {
            auto* label = new QLabel(kMissing, this);
            label->setObjectName(QString::fromLatin1(prefix) + QString::fromLatin1(name));
            label->setStyleSheet(QStringLiteral("color: #9dff3c;"));
            // Keeps the column from shrinking to the width of a dash while there is no figure.
            label->setMinimumWidth(70);
            grid->addWidget(label, row, column, Qt::AlignLeft | Qt::AlignTop);
            return label;
        };
        return Column{.hits = value("Hits", 1),
                      .mean = value("Mean", 2),
                      .spread = value("Spread", 3),
                      .drift = value("Drift", 4)};
    };
    all_ = makeColumn("all", 1);
    muted_ = makeColumn("muted", 2);
    // Column 3 and row 5 stay empty and take the spare space, which holds the table at the top
    // left.
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(5, 1);
}

void FiguresTable::setFigures(const RunFigures& figures) {
    show(all_, figures.all);
    show(muted_, figures.muted);
}

void FiguresTable::show(const Column& column, const TimingFigures& figures) {
    const std::size_t hits = figures.hits;
    column.hits->setText(QString::number(hits));
    column.mean->setText(hits > 0 ? signedMs(figures.meanMs) : kMissing);
    // A single hit has a mean but neither spread nor drift: the figures hold 0 for both, which
    // would read as perfectly steady playing, so a dash is shown.
    column.spread->setText(hits > 1 ? plainMs(figures.spreadMs) : kMissing);
    column.drift->setText(hits > 1 ? msPerMinute(figures.driftMsPerMinute) : kMissing);
}

} // namespace orvalin
