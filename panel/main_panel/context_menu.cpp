// SPDX-License-Identifier: GPL-3.0-or-later
// The context menu of the panel picture. The right button also drags the panel, so the menu
// opens only on a release that ends a press without a drag.

#include "panel/main_panel/main_panel.h"
#include "widgets/bitmap_image.h"

#include <QApplication>
#include <QMenu>

namespace orvalin {

// Builds the menu and decides which right-button release opens it. A press records its place,
// moves compare the pointer with that place, and the release opens the menu if no move went too
// far. The menu must be created before the first such release, which uses contextMenu_ directly.
void TForm1::createContextMenu() {
    contextMenu_ = new QMenu(this);
    contextMenu_->setObjectName(QStringLiteral("panelMenu"));
    contextMenu_->setStyleSheet(QStringLiteral(
        "QMenu { background: #1c1c1c; color: #d8d8d8; border: 1px solid #9ea3a9; padding: 3px; }"
        "QMenu::item { padding: 4px 22px 4px 14px; }"
        "QMenu::item:selected { background: #2c4a12; color: #9dff3c; }"));
    // Each entry looks for its callback when it is chosen, not when the menu is built; an entry
    // whose callback is unset does nothing.
    contextMenu_->addAction(QStringLiteral("Practice..."), this, [this] {
        if (deps_.showPractice)
            deps_.showPractice();
    });
    contextMenu_->addAction(QStringLiteral("Timing..."), this, [this] {
        if (deps_.showTiming)
            deps_.showTiming();
    });
    contextMenu_->addAction(QStringLiteral("Setlist..."), this, [this] {
        if (deps_.showSetlist)
            deps_.showSetlist();
    });
    contextMenu_->addAction(QStringLiteral("Help"), this, [this] {
        if (deps_.requestHelp)
            deps_.requestHelp();
    });
    contextMenu_->addAction(QStringLiteral("About"), this, [this] {
        if (deps_.showAbout)
            deps_.showAbout();
    });
}

void TForm1::panelPicturePressed(Qt::MouseButton button, QPoint point) {
    if (button != Qt::RightButton)
        return;
    rightPressed_ = true;
    rightDragged_ = false;
    // Kept in screen coordinates: the window moves along with a drag, so a point within the
    // picture would hardly change.
    rightPressGlobal_ = Image1->mapToGlobal(point);
}

void TForm1::panelPictureMoved(QPoint point) {
    if (!rightPressed_)
        return;
    // Across and down are added: with a drag distance of 10, a travel of 6 and 5 counts as a drag.
    // The flag then stays set until the next press, even if the pointer comes back.
    const QPoint travel = Image1->mapToGlobal(point) - rightPressGlobal_;
    if (travel.manhattanLength() > QApplication::startDragDistance())
        rightDragged_ = true;
}

void TForm1::panelPictureReleased(Qt::MouseButton button, QPoint point) {
    if (button != Qt::RightButton || !rightPressed_)
        return;
    // Cleared before the drag test, so the press ends either way.
    rightPressed_ = false;
    if (rightDragged_)
        return;
    contextMenu_->popup(Image1->mapToGlobal(point));
}

} // namespace orvalin
