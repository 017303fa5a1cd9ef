// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/mode_switch.h"

#include <algorithm>

namespace orvalin {

// Keeps an offset within 0 to positions - 1 and stores each change before signalling it, so a
// handler reads the new value.
ModeSwitch::ModeSwitch(int positions, QObject* parent)
    : QObject(parent), positions_(std::max(1, positions)) {}

void ModeSwitch::setOffset(int offset) {
    if (offset < 0 || offset >= positions_ || offset == offset_) {
        return;
    }
    offset_ = offset;
    emit changed(offset_);
}

void ModeSwitch::setPositions(int positions) {
    positions_ = std::max(1, positions);
    if (offset_ >= positions_) {
        // Shrinking from 4 positions to 2 moves offset 3 to 1.
        offset_ = positions_ - 1;
        emit changed(offset_);
    }
}

} // namespace orvalin
