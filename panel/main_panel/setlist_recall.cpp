// SPDX-License-Identifier: GPL-3.0-or-later
// A setlist entry taken from the panel and recalled onto it, through the same steps as the
// tempo counter's entry box and the meter, tuplet and sound-set buttons.

#include "panel/main_panel/main_panel.h"
#include "widgets/bitmap_image.h"
#include "widgets/counter.h"

namespace orvalin {

SetlistSettings TForm1::setlistSettings() const {
    return {.tempo = state_.tempo,
            .meter = state_.beatsPerMeasure,
            .tuplet = state_.subdivision,
            .sound = state_.soundSet,
            .practice = practiceSettings()};
}

bool TForm1::recallSetlistSettings(const SetlistSettings& settings) {
    if (inTrainerMode())
        return false;
    const SetlistSettings s = settings.clamped();
    // As the entry box does: silent while the values change, then a fresh start.
    closeOutputDevice();
    VrCounter1->setValue(static_cast<std::uint32_t>(s.tempo));
    setBeatsPerMeasure(s.meter);
    setSubdivision(s.tuplet);
    setSoundSet(s.sound);
    setPracticeSettings(s.practice);
    restartPlayback();
    return true;
}

} // namespace orvalin
