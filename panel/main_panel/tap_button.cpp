// SPDX-License-Identifier: GPL-3.0-or-later
// The TAP button: sets the tempo from the rhythm of the taps; Time in the Trainer mode.

#include "panel/main_panel/main_panel.h"
#include "widgets/counter.h"
#include "widgets/image_button.h"
#include "widgets/mode_switch.h"

namespace orvalin {

void TForm1::suiImageButton4MouseDown(Qt::MouseButton button, QPoint point) {
    if (button == Qt::RightButton)
        return;
    if (inTrainerMode()) {
        buttonHeld_ = true;
        trainer_.beginHold(TrainerValue::Minutes,
                           pressDirection(point.y(), suiImageButton4->height()));
        return;
    }
    // Tapping stops the click or the tone; the user starts it again when the tempo is right.
    setModeSwitch(ClickMode::Off);
    if (const auto tempo = tap_.tap())
        VrCounter1->setValue(*tempo);
}

void TForm1::suiImageButton4Click() {
    if (inTrainerMode())
        closeOutputDevice();
}

void TForm1::suiImageButton4MouseUp(Qt::MouseButton button) {
    // The tap button's release ends a press (and a trainer hold) as the tempo buttons' does.
    suiImageButton3MouseUp(button);
}

} // namespace orvalin
