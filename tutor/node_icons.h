#pragma once

#include "tutor/node_look.h"

#include <QPixmap>

namespace orvalin {

/// The tree's three 16 x 16 pictures (closed purple book, open book, lined page), drawn once
/// and kept; a ghosted look gives the faded version.
QPixmap nodeIcon(NodeImageLook look);

} // namespace orvalin
