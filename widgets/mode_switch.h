// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

namespace orvalin {

/// An invisible switch with a fixed number of positions. Its offset (0 .. positions - 1) is the
/// position; changed() is emitted only when a new offset is set, never for the same one.
/// An offset outside the positions is ignored.
class ModeSwitch : public QObject {
    Q_OBJECT
    Q_PROPERTY(int offset READ offset WRITE setOffset NOTIFY changed)
    Q_PROPERTY(int positions READ positions WRITE setPositions)

  public:
    explicit ModeSwitch(int positions = 2, QObject* parent = nullptr);

    int offset() const { return offset_; }
    void setOffset(int offset);

    int positions() const { return positions_; }
    /// At least 1; an offset past the new end moves to the last position (and emits changed()).
    void setPositions(int positions);

  signals:
    void changed(int offset);

  private:
    int positions_;
    int offset_ = 0;
};

} // namespace orvalin
