// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/main_panel/accessible_notices.h"

#include "panel/main_panel/main_panel.h"

#include <QAccessible>

namespace orvalin {

// Collects the panel's changes as bits per item and sends them to the screen reader when a
// single-shot timer fires. note sets the bits and starts the timer with the delay the pacer gives;
// tell reports the time back to the pacer, empties the bits and sends one event per kind of
// change. Both read the same clock, so the pacer's times are comparable.
AccessibleNotices::AccessibleNotices(TForm1& panel) : QObject(&panel), panel_(panel) {
    setObjectName(QStringLiteral("accessibleNotices"));
    clock_.start();
    timer_.setSingleShot(true);
    timer_.setObjectName(QStringLiteral("accessibleNoticeTimer"));
    timer_.setParent(this);
    connect(&timer_, &QTimer::timeout, this, [this] { tell(); });
}

void AccessibleNotices::note(PanelItem item, AccessibleChange change) {
    changes_.at(static_cast<std::size_t>(item)) |= static_cast<unsigned>(change);
    // The telling already due will carry this change too.
    if (timer_.isActive())
        return;
    const std::int64_t now = clock_.elapsed();
    timer_.start(static_cast<int>(pacer_.changed(now) - now));
}

void AccessibleNotices::tell() {
    pacer_.told(clock_.elapsed());
    // Copied and cleared before anything is sent, so a change noted while the events go out waits
    // for the next telling instead of being wiped.
    const std::array<unsigned, kPanelItemCount> changes = changes_;
    changes_.fill(0);
    QAccessibleInterface* panel = QAccessible::queryAccessibleInterface(&panel_);
    if (panel == nullptr || !panel_.accessibilityActive())
        return;
    for (int i = 0; i < kPanelItemCount; ++i) {
        const unsigned change = changes.at(static_cast<std::size_t>(i));
        // The item's number is also its child index, so the panel's accessible children must keep
        // the order of PanelItem.
        QAccessibleInterface* item = change != 0 ? panel->child(i) : nullptr;
        if (item == nullptr)
            continue;
        if ((change & static_cast<unsigned>(AccessibleChange::Name)) != 0) {
            QAccessibleEvent named(item, QAccessible::NameChanged);
            panel_.sendAccessibilityEvent(&named);
        }
        if ((change & static_cast<unsigned>(AccessibleChange::State)) != 0) {
            // In this event a set bit means that the state may have changed, not that it is now
            // on.
            QAccessible::State changed;
            changed.checked = true;
            changed.invisible = true;
            changed.disabled = true;
            QAccessibleStateChangeEvent stated(item, changed);
            panel_.sendAccessibilityEvent(&stated);
        }
        if ((change & static_cast<unsigned>(AccessibleChange::Value)) != 0) {
            if (QAccessibleValueInterface* value = item->valueInterface()) {
                QAccessibleValueChangeEvent valued(item, value->currentValue());
                panel_.sendAccessibilityEvent(&valued);
            }
        }
    }
}

} // namespace orvalin
