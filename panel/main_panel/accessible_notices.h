// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "panel/core/event_pacer.h"
#include "panel/main_panel/panel_items.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <array>

namespace orvalin {

class TForm1;

/// Tells a listening screen reader of the panel's changes, a few times a second at most: the
/// changes that come sooner (a held button, the trainer's ramp) are gathered and told together,
/// each item's latest value once. Made only when a screen reader listens.
class AccessibleNotices : public QObject {
    Q_OBJECT

  public:
    explicit AccessibleNotices(TForm1& panel);

    void note(PanelItem item, AccessibleChange change);

    /// The least time between two tellings, in milliseconds.
    static constexpr int kIntervalMs = 250;

  private:
    void tell();

    TForm1& panel_;
    EventPacer pacer_{kIntervalMs};
    QElapsedTimer clock_;
    QTimer timer_;
    std::array<unsigned, kPanelItemCount> changes_{};
};

} // namespace orvalin
