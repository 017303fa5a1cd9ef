// SPDX-License-Identifier: GPL-3.0-or-later
#include "tutor/window/tutor_controls.h"

#include "tutor/window/tutor_style.h"

#include <QMouseEvent>

namespace orvalin {

// Makes the tutor window's links and a drop-down list that can hold an index before it has items.
// A link toggles its underline on hover and turns a left release inside it into clicked(); after
// setElidedText, a resize shortens the text afresh. While empty, a list holds the loaded index in
// kept_, and fill turns it into the real selection.
LinkLabel::LinkLabel(const QString& text, const QString& name, bool bold, QWidget* parent)
    : QLabel(text, parent) {
    setObjectName(name);
    QFont font = tutorFont();
    font.setBold(bold);
    setFont(font);
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, kTutorNavy);
    setPalette(colours);
    setCursor(Qt::PointingHandCursor);
}

void LinkLabel::enterEvent(QEnterEvent* event) {
    QFont hovered = font();
    hovered.setUnderline(true);
    setFont(hovered);
    QLabel::enterEvent(event);
}

void LinkLabel::leaveEvent(QEvent* event) {
    QFont plain = font();
    plain.setUnderline(false);
    setFont(plain);
    QLabel::leaveEvent(event);
}

void LinkLabel::setElidedText(const QString& text) {
    fullText_ = text;
    eliding_ = true;
    elide();
}

void LinkLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    if (eliding_)
        elide();
}

// Measures fullText_, not the text on show, so a label that grows gets its cut words back.
void LinkLabel::elide() {
    const QString shown =
        fontMetrics().elidedText(fullText_, Qt::ElideRight, contentsRect().width());
    setText(shown);
    setToolTip(shown == fullText_ ? QString() : fullText_);
}

// Set the alignment before calling. QRect::right() is left + width - 1, hence the + 1: a
// right-aligned box at 254, 70 wide, fitted to 50 moves to 323 + 1 - 50 = 274.
void fitToText(QLabel& label) {
    const QRect old = label.geometry();
    const int width = label.sizeHint().width();
    const int left = (label.alignment() & Qt::AlignRight) ? old.right() + 1 - width : old.left();
    label.setGeometry(left, old.top(), width, old.height());
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QLabel::mouseReleaseEvent(event);
}

int ListChoice::itemIndex() const {
    return count() > 0 ? currentIndex() : kept_;
}

void ListChoice::setItemIndex(int index) {
    if (count() > 0)
        setCurrentIndex(index < count() ? index : -1);
    else
        kept_ = index;
}

void ListChoice::fill(const QStringList& items) {
    if (items.isEmpty())
        return;      // still nothing to choose from: the kept index stays
    addItems(items); // selects the first item when the list was empty
    // A kept 5 with 3 items selects none; so does -1, undoing the automatic first selection.
    setCurrentIndex(kept_ >= 0 && kept_ < count() ? kept_ : -1);
    kept_ = -1;
}

} // namespace orvalin
