// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <optional>

namespace orvalin {

class Reminders;

/// The three positions of the tutor switch on the main panel, left to right.
enum class TutorSwitchState { Off = 0, On = 1, Settings = 2 };

/// The tutor switch: a three-position slide picture (28 x 20) on the main panel. Releasing the
/// mouse over its left third switches the reminders off and hides the tutor window, the middle
/// third switches them on (hidden window), the right third stops them and shows the window.
/// The main panel shows the picture and forwards releases; this class decides.
class TutorSwitch {
  public:
    static constexpr int kWidth = 28;
    static constexpr int kHeight = 20;
    /// Frames of the main panel's picture list for the three positions.
    static constexpr int kOffFrame = 4;
    static constexpr int kOnFrame = 5;
    static constexpr int kSettingsFrame = 6;

    struct Actions {
        std::function<void(int frame)> showFrame; ///< the main panel's switch picture
        std::function<void()> showWindow;         ///< the tutor window
        std::function<void()> hideWindow;
    };

    TutorSwitch(Reminders& reminders, Actions actions)
        : reminders_(reminders), actions_(std::move(actions)) {}

    /// The zone under horizontal position `x` of a switch `width` pixels wide; none on or
    /// beyond either edge.
    static std::optional<TutorSwitchState> zoneAt(int x, int width = kWidth);
    static int frameOf(TutorSwitchState state);

    /// The mouse was released at `x` over the switch.
    void releaseAt(int x);
    /// The tutor window's Close: hides it and acts as a release in the middle of the switch,
    /// so closing the window always switches the reminders on.
    void closeWindow();

    TutorSwitchState state() const { return state_; }
    int frame() const { return frameOf(state_); }

  private:
    void enter(TutorSwitchState state);

    Reminders& reminders_;
    Actions actions_;
    TutorSwitchState state_ = TutorSwitchState::Off; // matches the panel's "off" picture
};

} // namespace orvalin
