// SPDX-License-Identifier: GPL-3.0-or-later
#include "tutor/core/tutor_switch.h"

#include "tutor/core/reminders.h"

#include <chrono>

namespace orvalin {

std::optional<TutorSwitchState> TutorSwitch::zoneAt(int x, int width) {
    if (x <= 0 || x >= width)
        return std::nullopt;
    // Dividing by 3.0 keeps the fraction: at width 28 a zone is 9.33 wide, so 1 to 9 is Off, 10 to
    // 18 On and 19 to 27 Settings. The edge test above keeps the result within 0 to 2.
    const int zone = static_cast<int>(x / (width / 3.0));
    return static_cast<TutorSwitchState>(zone);
}

int TutorSwitch::frameOf(TutorSwitchState state) {
    switch (state) {
    case TutorSwitchState::Off:
        return kOffFrame;
    case TutorSwitchState::On:
        return kOnFrame;
    case TutorSwitchState::Settings:
        return kSettingsFrame;
    }
    return kOffFrame;
}

void TutorSwitch::releaseAt(int x) {
    if (const std::optional<TutorSwitchState> zone = zoneAt(x))
        enter(*zone);
}

void TutorSwitch::closeWindow() {
    if (actions_.hideWindow)
        actions_.hideWindow();
    // 28 / 2 = 14 falls in the On zone, so `enter` calls `hideWindow` a second time.
    releaseAt(kWidth / 2);
}

void TutorSwitch::enter(TutorSwitchState state) {
    state_ = state;
    // An action may be left unset; calling an empty `std::function` would throw.
    if (actions_.showFrame)
        actions_.showFrame(frameOf(state));
    ReminderTimer& timer = reminders_.timer();
    switch (state) {
    case TutorSwitchState::Off:
        if (actions_.hideWindow)
            actions_.hideWindow();
        timer.setEnabled(false);
        break;
    case TutorSwitchState::On:
        if (actions_.hideWindow)
            actions_.hideWindow();
        // Set before enabling, so the timer starts with the current number of minutes.
        timer.setInterval(std::chrono::minutes(reminders_.minutes()));
        timer.setEnabled(true);
        break;
    case TutorSwitchState::Settings:
        timer.setEnabled(false);
        if (actions_.showWindow)
            actions_.showWindow();
        break;
    }
}

} // namespace orvalin
