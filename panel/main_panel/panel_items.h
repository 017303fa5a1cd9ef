// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessible>
#include <QRect>
#include <QString>
#include <optional>

class QWidget;

namespace orvalin {

/// The panel's controls as the keyboard's focus and a screen reader meet them, in reading
/// order: the display, the buttons beside it, the lower row, the switches, Off. A button with
/// two halves is two items; the mode slider and the tutor switch are an item a position.
enum class PanelItem {
    T1,
    T2,
    T3,
    Time,
    Tempo,
    BeatNumber,
    Volume,
    Help,
    Tuplet,
    Meter,
    Sound,
    Half,
    Double,
    VolumeDown,
    VolumeUp,
    TempoUp1,
    TempoDown1,
    TempoUp5,
    TempoDown5,
    TempoUp10,
    TempoDown10,
    Tap,
    TimeUp,
    TimeDown,
    TutorOff,
    TutorOn,
    TutorSettings,
    ModeTone,
    ModeTrainer,
    ModePlay,
    ModeOff,
    Visual,
    Off,
};

inline constexpr int kPanelItemCount = static_cast<int>(PanelItem::Off) + 1;

/// A value a screen reader can read and set.
struct PanelItemValue {
    int current = 0;
    int minimum = 0;
    int maximum = 0;
};

/// How an item stands in the panel's present mode.
struct PanelItemInfo {
    QAccessible::Role role = QAccessible::Button;
    QString name;              ///< the label printed on the panel
    QString description;       ///< what the label alone leaves unclear
    QRect rect;                ///< in the panel's pixels
    QWidget* widget = nullptr; ///< the widget that is this item as a whole, if any
    bool shown = true;         ///< on the panel in this mode
    bool enabled = true;       ///< acts in this mode
    bool focusable = true;     ///< a stop of Tab and Shift+Tab when shown and enabled
    bool checkable = false;
    bool checked = false;
    std::optional<PanelItemValue> value;
};

/// What changed of an item, for a screen reader.
enum class AccessibleChange : unsigned {
    Value = 1, ///< its value
    State = 2, ///< checked, shown or enabled
    Name = 4,  ///< its label, which the mode chooses
};

} // namespace orvalin
