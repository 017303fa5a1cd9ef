// SPDX-License-Identifier: GPL-3.0-or-later
#include "manual_window.h"

#include "svg_picture.h"

namespace orvalin {

// Builds a window sized to the one SVG picture it holds, and moves it to position 0, 0 on each
// show event before the base class handles the event.
ManualWindow::ManualWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      Image1(new SvgPicture(QStringLiteral(":/manual/page.svg"), kSize, this)) {
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(QStringLiteral("Orvalin Manual"));
    resize(Image1->size());
}

void ManualWindow::showEvent(QShowEvent* event) {
    move(0, 0);
    QWidget::showEvent(event);
}

} // namespace orvalin
