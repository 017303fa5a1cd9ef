// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tutor/core/node_look.h"

#include <QIcon>

namespace orvalin {

/// The tree's three 16 x 16 pictures (closed purple book, open book, lined page), drawn once
/// and kept; a ghosted look gives the faded version. A selected node shows the same picture,
/// not one tinted with the selection colour.
QIcon nodeIcon(NodeImageLook look);

} // namespace orvalin
