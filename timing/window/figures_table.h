// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "timing/core/timing_figures.h"

#include <QWidget>

class QLabel;

namespace orvalin {

/// The run's figures in words, for all hits and for the hits on muted beats: how many, the
/// mean offset (+ = late), the spread and the drift. A figure that a run cannot give (a
/// spread of one hit, anything of no hits) shows "–". Each value is a label named all… or
/// muted… (allHits, mutedMean, …).
class FiguresTable : public QWidget {
    Q_OBJECT

  public:
    explicit FiguresTable(QWidget* parent = nullptr);

    void setFigures(const RunFigures& figures);

  private:
    struct Column {
        QLabel* hits = nullptr;
        QLabel* mean = nullptr;
        QLabel* spread = nullptr;
        QLabel* drift = nullptr;
    };
    static void show(const Column& column, const TimingFigures& figures);

    Column all_;
    Column muted_;
};

} // namespace orvalin
