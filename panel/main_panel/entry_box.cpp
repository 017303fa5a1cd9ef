// SPDX-License-Identifier: GPL-3.0-or-later
// The direct-entry box: a press on a counter opens it over the counter; Enter (or a click on
// the panel picture) writes the typed number through the counter's own rule and restarts the
// current mode; Escape closes it unchanged.

#include "panel/main_panel/main_panel.h"
#include "widgets/counter.h"
#include "widgets/num_edit.h"

namespace orvalin {

void TForm1::upisi(Counter* counter) {
    editedCounter_ = counter;
    NumEdit* box = entryBox();
    box->move(counter->pos());
    box->setValue(counter->value());
    box->show();
    box->raise();
    box->setFocus();
}

void TForm1::VrNumEdit1KeyDown(int key) {
    if (key == Qt::Key_Escape) {
        VrNumEdit1->hide();
        swallowedKeyRelease_ = key;
        setFocus();
    } else if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (entryBoxOpen())
            swallowedKeyRelease_ = key;
        commitEntryBox();
    }
}

void TForm1::Image1Click() {
    if (entryBoxOpen())
        commitEntryBox();
}

void TForm1::commitEntryBox() {
    if (VrNumEdit1 == nullptr)
        return;
    const std::optional<int> typed = VrNumEdit1->value();
    if (!typed || editedCounter_ == nullptr)
        return; // not a number (a lone minus sign): the box stays open and nothing changes
    // A negative number counts as 0, which every counter's rule raises to its lowest value,
    // instead of wrapping to a huge unsigned one.
    editedCounter_->setValue(*typed < 0 ? 0U : static_cast<std::uint32_t>(*typed));
    VrNumEdit1->hide();
    setFocus();
    closeOutputDevice();
    restartPlayback();
}

} // namespace orvalin
