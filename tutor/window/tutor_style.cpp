// SPDX-License-Identifier: GPL-3.0-or-later
#include "tutor/window/tutor_style.h"

#include <QGuiApplication>
#include <QStringList>

namespace orvalin {

// Gives the tutor window its text font and turns a NodeColour into the QColor to paint with.
QFont tutorFont() {
    QFont font;
    font.setFamilies({QStringLiteral("Nimbus Sans"), QStringLiteral("Liberation Sans"),
                      QGuiApplication::font().family()});
    font.setPixelSize(11);
    return font;
}

QColor tutorColour(NodeColour colour) {
    switch (colour) {
    case NodeColour::Black:
        return Qt::black;
    case NodeColour::Navy:
        return kTutorNavy;
    case NodeColour::Gray:
        return QColor(0x80, 0x80, 0x80);
    case NodeColour::White:
        return Qt::white;
    }
    // Reached only for a value that is none of the four cases; the text is then black.
    return Qt::black;
}

} // namespace orvalin
