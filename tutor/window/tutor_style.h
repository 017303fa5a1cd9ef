// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tutor/core/node_look.h"

#include <QColor>
#include <QFont>

namespace orvalin {

/// Navy of the tutor window's border, labels and message text.
inline const QColor kTutorNavy{0x00, 0x00, 0x80};

/// The tutor window's text font: a small sans serif, 11 pixels high. Nimbus Sans or Liberation
/// Sans where installed, else the application's own font family.
QFont tutorFont();

/// The real colour of a tree text colour.
QColor tutorColour(NodeColour colour);

} // namespace orvalin
