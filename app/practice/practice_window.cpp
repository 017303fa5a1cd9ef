// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/practice/practice_window.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace orvalin {

namespace {

QSpinBox* makeSpin(QWidget* parent, const char* name, int low, int high, const QString& suffix) {
    auto* spin = new QSpinBox(parent);
    spin->setObjectName(QString::fromLatin1(name));
    spin->setRange(low, high);
    spin->setSuffix(suffix);
    spin->setAlignment(Qt::AlignRight);
    return spin;
}

} // namespace

PracticeWindow::PracticeWindow() : PanelLookWindow(QStringLiteral("Orvalin Practice")) {
    setObjectName(QStringLiteral("practiceWindow"));

    gapEnabled_ = new QCheckBox(QStringLiteral("On"), this);
    gapEnabled_->setObjectName(QStringLiteral("gapEnabled"));
    playBars_ = makeSpin(this, "playBars", PracticeSettings::kMinBars, PracticeSettings::kMaxBars,
                         QStringLiteral(" bars"));
    muteBars_ = makeSpin(this, "muteBars", PracticeSettings::kMinBars, PracticeSettings::kMaxBars,
                         QStringLiteral(" bars"));
    randomPercent_ = makeSpin(this, "randomPercent", 0, PracticeSettings::kMaxRandomPercent,
                              QStringLiteral(" %"));
    randomPercent_->setSingleStep(5);
    close_ = new QPushButton(QStringLiteral("Close"), this);
    close_->setObjectName(QStringLiteral("close"));

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(14);
    grid->setVerticalSpacing(6);
    const auto addRow = [&](int row, const QString& label, QWidget* control) {
        auto* text = new QLabel(label, this);
        text->setBuddy(control);
        grid->addWidget(text, row, 0);
        grid->addWidget(control, row, 1);
    };
    addRow(0, QStringLiteral("&Silent bars"), gapEnabled_);
    addRow(1, QStringLiteral("&Play"), playBars_);
    addRow(2, QStringLiteral("&Mute"), muteBars_);
    addRow(3, QStringLiteral("&Random mute"), randomPercent_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, kTitleHeight + 10, 14, 12);
    layout->setSpacing(12);
    layout->addLayout(grid);
    layout->addWidget(close_, 0, Qt::AlignRight);
    saveProblem_ = new QLabel(this);
    saveProblem_->setObjectName(QStringLiteral("saveProblem"));
    setProblemLook(*saveProblem_, true);
    saveProblem_->setWordWrap(true);
    saveProblem_->hide();
    layout->addWidget(saveProblem_);
    setFixedSize(sizeHint());

    setSettings({});
    connect(gapEnabled_, &QCheckBox::toggled, this, [this] { reportChange(); });
    for (QSpinBox* spin : {playBars_, muteBars_, randomPercent_})
        connect(spin, &QSpinBox::valueChanged, this, [this] { reportChange(); });
    connect(close_, &QPushButton::clicked, this, &QWidget::hide);
    setFirstControl(gapEnabled_);
}

void PracticeWindow::setSettings(const PracticeSettings& settings) {
    const PracticeSettings s = settings.clamped();
    showing_ = true;
    gapEnabled_->setChecked(s.gapEnabled);
    playBars_->setValue(s.playBars);
    muteBars_->setValue(s.muteBars);
    randomPercent_->setValue(s.randomPercent);
    showing_ = false;
}

PracticeSettings PracticeWindow::settings() const {
    return {.gapEnabled = gapEnabled_->isChecked(),
            .playBars = playBars_->value(),
            .muteBars = muteBars_->value(),
            .randomPercent = randomPercent_->value()};
}

void PracticeWindow::reportChange() {
    if (!showing_)
        emit settingsChanged(settings());
}

void PracticeWindow::showSaveProblem(const QString& text) {
    // As wide as the window already is; the window grows downwards to hold the lines.
    const int width = saveProblem_->parentWidget()->width() - layout()->contentsMargins().left() -
                      layout()->contentsMargins().right();
    saveProblem_->setText(text);
    saveProblem_->setFixedWidth(width);
    saveProblem_->setFixedHeight(saveProblem_->heightForWidth(width));
    saveProblem_->show();
    setFixedSize(width + layout()->contentsMargins().left() + layout()->contentsMargins().right(),
                 sizeHint().height());
}

} // namespace orvalin
