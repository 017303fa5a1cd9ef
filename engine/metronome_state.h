#pragma once

#include <cstdint>

namespace orvalin {

/// The main panel's process-wide settings and run state. Owned by the main panel and touched
/// only on the UI thread; the members start at their values when the panel is created.
struct MetronomeState {
    std::int32_t tempo = 100;         ///< beats per minute, 40..320
    std::int32_t beatBytes = 52920;   ///< byte length of one beat buffer (even), from tempo
    std::int32_t beatsPerMeasure = 1; ///< 1..7; 1 means no accent
    std::int32_t subdivision = 1;     ///< clicks per beat, 1..10
    std::int32_t soundSet = 1;        ///< 1..5
    std::int32_t nextBeat = 0;      ///< 1-based position of the next queued buffer; 0 if no accent
    std::int32_t lampPhase = 0;     ///< frame of the beat lamp, 0 or 1
    bool blinkPhase = false;        ///< which single segment the big digit shows next
    std::int32_t trainerStart = 60; ///< 40..320
    std::int32_t trainerTarget = 120; ///< 40..320
    std::int32_t trainerFinal = 100;  ///< 40..320
    std::int32_t trainerMinutes = 5;  ///< 1..60
    std::int32_t volumeStep = 10;     ///< 0..40; output volume level is volumeStep * 1625
};

} // namespace orvalin
