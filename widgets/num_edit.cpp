// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/num_edit.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QRegularExpressionValidator>

namespace orvalin {
namespace {

// Narrows a line edit to a short signed whole number through a maximum length and a validator, and
// handles the minus, Escape and Enter keys before QLineEdit sees them. The text can still be empty
// or a lone minus, so value() returns an optional. The minimum stands in for empty text; neither
// limit is enforced on what is typed.
constexpr int maxCharacters = 3;

} // namespace

NumEdit::NumEdit(QWidget* parent) : QLineEdit(parent) {
    setMaxLength(maxCharacters);
    // Also what a paste must match: anything else is refused as a whole.
    setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-9]*")), this));
    setContextMenuPolicy(Qt::NoContextMenu);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setFrame(false);
    setStyleSheet(QStringLiteral("QLineEdit { background: #000000; color: #9dff3c;"
                                 " border: 1px solid #3f6a1a; padding: 0 2px;"
                                 " selection-background-color: #9dff3c;"
                                 " selection-color: #000000; }"));
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setStyleHint(QFont::Monospace);
    font.setPixelSize(14);
    font.setBold(true);
    setFont(font);
}

std::optional<int> NumEdit::value() const {
    const QString typed = text();
    if (typed.isEmpty()) {
        return minimum_;
    }
    bool ok = false;
    const int number = typed.toInt(&ok);
    if (!ok) {
        return std::nullopt;
    }
    return number;
}

void NumEdit::setValue(qint64 value) {
    setText(QString::number(value));
}

void NumEdit::keyPressEvent(QKeyEvent* event) {
    emit keyDown(event->key(), event->modifiers());
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        event->accept();
        return;
    case Qt::Key_Minus:
        toggleMinus();
        event->accept();
        return;
    default:
        QLineEdit::keyPressEvent(event);
    }
}

// Works on the whole text because the sign belongs in front wherever the cursor stands. "12"
// becomes "-12" and, on the next press, "12" again; "123" stays as it is.
void NumEdit::toggleMinus() {
    QString typed = text();
    if (typed.startsWith(QLatin1Char('-'))) {
        typed.remove(0, 1);
    } else if (typed.size() < maxCharacters) {
        typed.prepend(QLatin1Char('-'));
    } else {
        return; // no room for the sign in three characters
    }
    // setText also drops the selection and puts the cursor at the end, so digits typed next follow
    // the number instead of replacing it.
    setText(typed);
}

void NumEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    selectAll();
}

} // namespace orvalin
