// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/practice/practice_window.h"

#include "widgets/beside_placement.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

namespace orvalin {

namespace {

constexpr int kTitleHeight = 26;
const QColor kBody(0x1c, 0x1c, 0x1c);
const QColor kTitle(0x2a, 0x2a, 0x2a);
const QColor kEdge(0x9e, 0xa3, 0xa9); // as the context menu's border: clear on a dark desktop

// The panel's dark body, the display glass's green for values.
constexpr auto kStyle =
    "QWidget { color: #d0d0d0; font-size: 10pt; }"
    "QSpinBox { background: #000000; color: #9dff3c; border: 1px solid #3f6a1a;"
    " padding: 2px 4px; selection-background-color: #9dff3c; selection-color: #000000; }"
    "QSpinBox:focus, QCheckBox:focus, QPushButton:focus { border: 1px solid #9dff3c; }"
    "QCheckBox { color: #9dff3c; padding: 2px; border: 1px solid transparent; }"
    "QCheckBox::indicator { width: 12px; height: 12px; border: 1px solid #3f6a1a;"
    " background: #000000; }"
    "QCheckBox::indicator:checked { background: #9dff3c; }"
    "QPushButton { background: #333333; color: #e0e0e0; border: 1px solid #5a5a5a;"
    " padding: 3px 16px; }"
    "QPushButton:pressed { background: #222222; }"
    "QLabel#saveProblem { color: #ffb040; }";

QSpinBox* makeSpin(QWidget* parent, const char* name, int low, int high, const QString& suffix) {
    auto* spin = new QSpinBox(parent);
    spin->setObjectName(QString::fromLatin1(name));
    spin->setRange(low, high);
    spin->setSuffix(suffix);
    spin->setAlignment(Qt::AlignRight);
    return spin;
}

} // namespace

PracticeWindow::PracticeWindow() : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("practiceWindow"));
    setWindowTitle(QStringLiteral("Orvalin Practice"));
    setStyleSheet(QString::fromLatin1(kStyle));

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
    saveProblem_->setWordWrap(true);
    saveProblem_->hide();
    layout->addWidget(saveProblem_);
    setFixedSize(sizeHint());

    setSettings({});
    connect(gapEnabled_, &QCheckBox::toggled, this, [this] { reportChange(); });
    for (QSpinBox* spin : {playBars_, muteBars_, randomPercent_})
        connect(spin, &QSpinBox::valueChanged, this, [this] { reportChange(); });
    connect(close_, &QPushButton::clicked, this, &QWidget::hide);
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

void PracticeWindow::showBeside(const QWidget& panel) {
    const QScreen* screen = panel.screen();
    if (screen == nullptr)
        screen = QGuiApplication::primaryScreen();
    if (screen != nullptr && place_) {
        // The place of an earlier run may lie off a screen that has since changed.
        const QRect area = screen->availableGeometry();
        const QSize size = frameGeometry().size();
        move(std::clamp(place_->x(), area.left(),
                        std::max(area.left(), area.right() - size.width() + 1)),
             std::clamp(place_->y(), area.top(),
                        std::max(area.top(), area.bottom() - size.height() + 1)));
    } else if (screen != nullptr) {
        move(besidePosition(panel.frameGeometry(), frameGeometry().size(),
                            screen->availableGeometry()));
    }
    show();
    raise();
    activateWindow();
    gapEnabled_->setFocus();
}

void PracticeWindow::paintEvent(QPaintEvent* /*event*/) {
    QPainter p(this);
    p.fillRect(rect(), kBody);
    const QRect title(0, 0, width(), kTitleHeight);
    p.fillRect(title, kTitle);
    p.setPen(QColor(0x9d, 0xff, 0x3c));
    QFont font = p.font();
    font.setBold(true);
    p.setFont(font);
    p.drawText(title.adjusted(10, 0, -10, 0), Qt::AlignVCenter | Qt::AlignLeft, windowTitle());
    p.setPen(kEdge);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void PracticeWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        hide();
        return;
    }
    QWidget::keyPressEvent(event);
}

void PracticeWindow::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    drag_.press(event->globalPosition().toPoint());
}

void PracticeWindow::mouseMoveEvent(QMouseEvent* event) {
    // Still active after the move: the window moved itself, so it knows where it went.
    if (drag_.move(event->globalPosition().toPoint()) && drag_.active())
        place_ = pos();
}

void PracticeWindow::mouseReleaseEvent(QMouseEvent* /*event*/) {
    drag_.release();
}

} // namespace orvalin
