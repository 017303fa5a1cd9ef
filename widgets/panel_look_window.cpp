// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/panel_look_window.h"

#include "widgets/beside_placement.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <algorithm>

namespace orvalin {

namespace {

const QColor kBody(0x1c, 0x1c, 0x1c);
const QColor kTitle(0x2a, 0x2a, 0x2a);
const QColor kEdge(0x9e, 0xa3, 0xa9); // as the context menu's border: clear on a dark desktop
const QColor kGlass(0x9d, 0xff, 0x3c);

// The panel's dark body, the display glass's green for values.
constexpr auto kStyle =
    "QWidget { color: #d0d0d0; font-size: 10pt; }"
    "QSpinBox, QDoubleSpinBox, QComboBox { background: #000000; color: #9dff3c;"
    " border: 1px solid #3f6a1a; padding: 2px 4px;"
    " selection-background-color: #9dff3c; selection-color: #000000; }"
    "QSpinBox:focus, QDoubleSpinBox:focus, QComboBox:focus, QCheckBox:focus,"
    " QPushButton:focus { border: 1px solid #9dff3c; }"
    "QComboBox QAbstractItemView { background: #000000; color: #9dff3c;"
    " border: 1px solid #3f6a1a; selection-background-color: #2c4a12;"
    " selection-color: #9dff3c; }"
    "QCheckBox { color: #9dff3c; padding: 2px; border: 1px solid transparent; }"
    "QCheckBox::indicator { width: 12px; height: 12px; border: 1px solid #3f6a1a;"
    " background: #000000; }"
    "QCheckBox::indicator:checked { background: #9dff3c; }"
    "QPushButton { background: #333333; color: #e0e0e0; border: 1px solid #5a5a5a;"
    " padding: 3px 16px; }"
    "QPushButton:pressed { background: #222222; }"
    "QPushButton:disabled { color: #808080; }"
    "QLabel[problem=\"true\"] { color: #ffb040; }";

} // namespace

PanelLookWindow::PanelLookWindow(const QString& title)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint) {
    setWindowTitle(title);
    setStyleSheet(QString::fromLatin1(kStyle));
}

void PanelLookWindow::showBeside(const QWidget& panel) {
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
    if (firstControl_ != nullptr)
        firstControl_->setFocus();
}

void PanelLookWindow::paintEvent(QPaintEvent* /*event*/) {
    QPainter p(this);
    p.fillRect(rect(), kBody);
    const QRect title(0, 0, width(), kTitleHeight);
    p.fillRect(title, kTitle);
    p.setPen(kGlass);
    QFont font = p.font();
    font.setBold(true);
    p.setFont(font);
    p.drawText(title.adjusted(10, 0, -10, 0), Qt::AlignVCenter | Qt::AlignLeft, windowTitle());
    p.setPen(kEdge);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void PanelLookWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        hide();
        return;
    }
    QWidget::keyPressEvent(event);
}

void PanelLookWindow::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    pressPoint_ = event->globalPosition().toPoint();
    drag_.press(*pressPoint_);
}

void PanelLookWindow::mouseMoveEvent(QMouseEvent* event) {
    // Only a move past the drag distance makes a press a drag: a click stays where it is.
    const QPoint point = event->globalPosition().toPoint();
    if (pressPoint_) {
        if ((point - *pressPoint_).manhattanLength() <= QApplication::startDragDistance())
            return;
        pressPoint_.reset();
    }
    drag_.move(point);
    if (drag_.active()) // the window moves itself, so it knows where it went
        place_ = pos();
}

void PanelLookWindow::mouseReleaseEvent(QMouseEvent* /*event*/) {
    pressPoint_.reset();
    drag_.release();
}

void setProblemLook(QWidget& label, bool problem) {
    label.setProperty("problem", problem);
    // A style sheet reads dynamic properties only when it polishes the widget.
    label.style()->unpolish(&label);
    label.style()->polish(&label);
}

} // namespace orvalin
