// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/timing/room/room_bench.h"

#include "tests/timing/core/synthetic_recording.h"
#include "timing/core/click_grid.h"
#include "timing/core/listening_run.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace orvalin::room {
namespace {

// The click's loudest sample as the microphone hears it.
constexpr double kBleedPeak = 0.2;
// The recording begins this long before the first click (DAC time 10 s).
constexpr double kRunStart = 10.0;
// Leaves room for hits played before the first click; sample 0 therefore lies at DAC time 9.5 s.
constexpr double kLeadIn = 0.5;
// Leaves room for late hits and ringing notes after the last beat.
constexpr double kTail = 1.5;
// A played hit and a timed one are the same hit this close.
constexpr double kSameHit = 0.025;

class Collected final : public TimedHitSink {
  public:
    void hitTimed(const TimedHit& hit) override { hits.push_back(hit); }
    std::vector<TimedHit> hits;
};

// Spreads the i-th value evenly over [low, high] whatever the count (golden-ratio steps).
double spread(int i, double low, double high, double phase) {
    // Each step adds the fraction and drops the whole part: with phase 0 the first three values of
    // f are 0, 0.618 and 0.236, which over -50 to 50 gives about -50, 11.8 and -26.4.
    const double f = std::fmod(phase + 0.6180339887498949 * i, 1.0);
    return low + (high - low) * f;
}

// Clamping comes before the conversion because 1.0 would scale to 32768, one more than 16 bits
// hold; it becomes 32767, while -1.0 becomes -32768.
std::vector<std::int16_t> toSamples(const std::vector<float>& floats) {
    std::vector<std::int16_t> out(floats.size());
    for (std::size_t i = 0; i < floats.size(); ++i)
        out[i] = static_cast<std::int16_t>(
            std::lround(std::clamp(floats[i], -1.0f, 32767.0f / 32768.0f) * 32768.0f));
    return out;
}

// Keeps what the listening run is told about a beat together with the exact samples played for it.
struct Beat {
    PlayedBeat played;
    std::vector<std::int16_t> samples;
};

} // namespace

std::string Scenario::describe() const {
    std::ostringstream out;
    out << room.name << ", " << tempo << " BPM, " << clicksPerBeat << " click"
        << (clicksPerBeat > 1 ? "s" : "") << " a beat";
    // The limit is on the width of the offset range: 6 ms for a player within 3 ms either way, 100
    // ms for the default range.
    if (offsetHighMs - offsetLowMs < 20.0)
        out << ", steady player";
    return out.str();
}

int Figures::found() const {
    return static_cast<int>(
        std::count_if(hits.begin(), hits.end(), [](auto& h) { return h.found; }));
}

// The found test matters because a missed hit keeps an error of 0 and would otherwise count as
// perfect.
int Figures::within(double ms) const {
    return static_cast<int>(std::count_if(
        hits.begin(), hits.end(), [&](auto& h) { return h.found && std::abs(h.errorMs) <= ms; }));
}

// Synthesises the microphone signal in layers (click, player, noise), feeds it to a ListeningRun
// block by block, then pairs the hits it reports with the ones placed. The notes must not be
// empty, since they are picked modulo their count, and each needs an attack peak above zero, since
// the gain divides by it.
Figures runScenario(const Scenario& s, const std::vector<Note>& notes) {
    // The beats as the program plays them.
    const std::vector<float> accent = test::clickBuffer(1, true, s.tempo, s.clicksPerBeat);
    const std::vector<float> ordinary = test::clickBuffer(1, false, s.tempo, s.clicksPerBeat);
    const auto frames = static_cast<std::int64_t>(accent.size());
    const int beatCount = s.bars * s.beatsPerBar;
    const double runLength = static_cast<double>(beatCount * frames) / kRate;
    const auto total = static_cast<std::size_t>((kLeadIn + runLength + kTail) * kRate);
    const double recordingStart = kRunStart - kLeadIn; // true DAC time of sample 0

    std::vector<float> click(total, 0.0f);
    std::vector<Beat> beats;
    for (int b = 0; b < beatCount; ++b) {
        const bool isAccent = b % s.beatsPerBar == 0;
        const std::vector<float>& sound = isAccent ? accent : ordinary;
        const std::int64_t start = std::llround(kLeadIn * kRate) + b * frames;
        for (std::size_t i = 0; i < sound.size(); ++i)
            click[static_cast<std::size_t>(start) + i] = sound[i];
        Beat beat;
        beat.played.index = b;
        beat.played.barPosition = b % s.beatsPerBar + 1;
        beat.played.dacStart = kRunStart + static_cast<double>(b * frames) / kRate;
        beat.played.frames = frames;
        beat.played.subdivision = s.clicksPerBeat;
        beat.samples = toSamples(sound);
        beats.push_back(std::move(beat));
    }

    // The click through the speaker and the room, at its level.
    std::vector<float> recording = convolve(click, impulseResponse(s.room, false, s.seed));
    // The level is set after the room has shaped the click, so the bleed peaks at 0.2 in every
    // room and the hits' levels can be given relative to it. The small floor avoids dividing by
    // zero when the click is silent.
    float heardPeak = 0.0f;
    for (const float x : recording)
        heardPeak = std::max(heardPeak, std::abs(x));
    for (float& x : recording)
        x = static_cast<float>(x * kBleedPeak / std::max(heardPeak, 1e-9f));

    // The player: a hit near every click but in the empty bar, each through the drier room.
    Figures figures;
    std::vector<float> player(total, 0.0f);
    const std::int64_t step = subdivisionStep(frames, s.clicksPerBeat);
    // The time leaves out the air delay, because the program should report offsets against the
    // click as heard. The result is an index, not a pointer, since the hits vector may move as it
    // grows.
    struct Placed {
        double time; // from the run's first click, where the program should time it
        std::size_t result;
    };
    std::vector<Placed> placed;
    int hitNumber = 0;
    for (int b = 0; b < beatCount; ++b) {
        // An empty bar of -1 matches no beat. Skipping here leaves hitNumber alone, so notes,
        // offsets and levels carry on in sequence after the gap.
        if (b / s.beatsPerBar == s.emptyBar)
            continue;
        for (int c = 0; c < s.clicksPerBeat; ++c, ++hitNumber) {
            const Note& note = notes[static_cast<std::size_t>(hitNumber) % notes.size()];
            // The seed shifts the starting phase, so scenarios get different sequences while the
            // same seed repeats its own.
            const double offsetMs = spread(hitNumber, s.offsetLowMs, s.offsetHighMs, 0.37 * s.seed);
            const double bleedDb = spread(hitNumber, s.bleedLowDb, s.bleedHighDb, 0.71 * s.seed);
            const double clickTime = static_cast<double>(b * frames + c * step) / kRate;
            // Where the click reaches the microphone: its DAC time and the air.
            const double heard = kLeadIn + clickTime + s.room.airSeconds;
            const auto onsetAt = std::llround((heard + offsetMs / 1000.0) * kRate);
            // The recording starts before the note's onset by the note's quiet beginning, so that
            // the onset itself lands on the target sample.
            const auto start = onsetAt - static_cast<std::int64_t>(note.onset);
            // Positive bleed means the click is louder than the hit: at +10 dB the attack peaks at
            // about 0.063 against the click's 0.2, at -10 dB at about 0.63.
            const double gain = kBleedPeak * std::pow(10.0, -bleedDb / 20.0) / note.attackPeak;
            for (std::size_t i = 0; i < note.samples.size(); ++i) {
                const std::int64_t at = start + static_cast<std::int64_t>(i);
                // Parts of a note outside the recording are dropped, and overlapping notes add up.
                if (at >= 0 && at < static_cast<std::int64_t>(total))
                    player[static_cast<std::size_t>(at)] +=
                        static_cast<float>(gain * note.samples[i]);
            }
            figures.hits.push_back({note.name, offsetMs, bleedDb, false, 0.0});
            placed.push_back({clickTime + offsetMs / 1000.0, figures.hits.size() - 1});
        }
    }
    // The air delay is already in the onset positions, so it is zeroed here to keep it from being
    // applied twice.
    Room playerRoom = s.room;
    playerRoom.airSeconds = 0.0;
    // Without reverberation the player's response is a single unit impulse, so convolving would
    // change nothing.
    const std::vector<float> heardPlayer =
        s.room.reverbSeconds > 0.0 ? convolve(player, impulseResponse(playerRoom, true, s.seed + 7))
                                   : player;
    // The level is an amplitude ratio, so -50 dB gives an RMS of about 0.0032.
    const std::vector<float> noise =
        pinkNoise(total, std::pow(10.0, s.noiseDbfs / 20.0), s.seed + 13);
    for (std::size_t i = 0; i < total; ++i)
        recording[i] += heardPlayer[i] + noise[i];
    const std::vector<std::int16_t> samples = toSamples(recording);

    // The program listens as a sound server feeds it: 20 ms at a time, each beat told as it
    // starts to sound, before its sound arrives.
    Collected collected;
    ListeningRun run(kRate, collected);
    run.setRecordingOrigin(recordingStart - s.unreportedLatency);
    const std::size_t block = kRate / 50;
    std::size_t given = 0;
    std::size_t told = 0;
    while (given < samples.size()) {
        const double until = recordingStart + static_cast<double>(given) / kRate;
        // The 10 ms margin also announces a beat that starts shortly after the block's first
        // sample; a later one waits for the next block.
        while (told < beats.size() && beats[told].played.dacStart <= until + 0.01) {
            run.beatStarted(beats[told].played, run.clickSound(beats[told].samples));
            ++told;
        }
        const std::size_t n = std::min(block, samples.size() - given);
        run.record(std::span<const std::int16_t>(samples.data() + given, n));
        given += n;
    }
    // The hits are read only after finish, so that those the run reports on finishing are counted
    // too.
    run.finish();

    // Each timed hit against the nearest played one.
    std::vector<bool> taken(placed.size(), false);
    for (const TimedHit& hit : collected.hits) {
        std::size_t best = placed.size();
        for (std::size_t p = 0; p < placed.size(); ++p)
            if (!taken[p] && std::abs(placed[p].time - hit.time) < kSameHit &&
                (best == placed.size() ||
                 std::abs(placed[p].time - hit.time) < std::abs(placed[best].time - hit.time)))
                best = p;
        // An index equal to the size means that nothing matched.
        if (best == placed.size()) {
            figures.invented.push_back(hit.time);
            const double barLength = static_cast<double>(s.beatsPerBar * frames) / kRate;
            if (static_cast<int>(std::floor(hit.time / barLength)) == s.emptyBar)
                ++figures.inventedInEmptyBar;
            continue;
        }
        taken[best] = true;
        HitResult& result = figures.hits[placed[best].result];
        result.found = true;
        // A positive error means the program placed the hit later than it was played.
        result.errorMs = (hit.time - placed[best].time) * 1000.0;
    }
    return figures;
}

} // namespace orvalin::room
