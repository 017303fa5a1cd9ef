// SPDX-License-Identifier: GPL-3.0-or-later
// makewfirst in its worst cases beside a plain copy of the same bytes, and the trainer's
// per-beat work (rebuild plus write) at tempo 320 with ten clicks per beat.
#include "engine/beat_length.h"
#include "engine/beat_queue.h"
#include "engine/metronome_state.h"
#include "engine/stream_renderer.h"
#include "engine/working_waves.h"

#include <benchmark/benchmark.h>
#include <cstring>
#include <vector>

namespace {

using namespace orvalin;

void rebuild(benchmark::State& run, int tempo, int a) {
    MetronomeState state;
    applyTempo(state, tempo);
    WorkingWaves waves;
    for (auto _ : run) {
        makewfirst(waves, state, a);
        benchmark::DoNotOptimize(waves.beatWave.data());
    }
    // makewfirst copies three bank waves and rewrites the two beat waves.
    const auto bytes = waves.beatWave.dataBytes() * 3 + waves.accentWave.dataBytes() * 2;
    run.SetBytesProcessed(static_cast<std::int64_t>(run.iterations() * bytes));
}

// The same amount of memory traffic as a plain memcpy: three waves copied, two rewritten.
void copyBaseline(benchmark::State& run) {
    const std::size_t waveBytes = 133000;
    std::vector<char> source(waveBytes * 5, 1), target(waveBytes * 5);
    for (auto _ : run) {
        std::memcpy(target.data(), source.data(), target.size());
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    run.SetBytesProcessed(static_cast<std::int64_t>(run.iterations() * target.size()));
}

void BM_Makewfirst_Sub2_Tempo40(benchmark::State& run) {
    rebuild(run, 40, 2);
}
void BM_Makewfirst_Sub10_Tempo320(benchmark::State& run) {
    rebuild(run, 320, 10);
}
void BM_Makewfirst_Sub1(benchmark::State& run) {
    rebuild(run, 100, 1);
}
void BM_Memcpy_SameBytes(benchmark::State& run) {
    copyBaseline(run);
}

// What the buffer-done handler does per beat while the trainer runs: rebuild, then write
// (the device copies the beat). The renderer stands in for the device; reclaiming keeps it
// from filling up.
void BM_TrainerBeat_Tempo320_Sub10(benchmark::State& run) {
    MetronomeState state;
    applyTempo(state, 320);
    state.subdivision = 10;
    WorkingWaves waves;
    StreamRenderer renderer;
    for (auto _ : run) {
        makewfirst(waves, state, state.subdivision);
        const auto beat = waves.beatBuffer(false, state.beatBytes);
        renderer.submit(beat.data(), beat.size() / 2);
        run.PauseTiming();
        renderer.dropAll();
        std::int16_t frame[1];
        renderer.render(frame, 1, 0);
        while (renderer.reclaimDue(0) != nullptr) {
        }
        run.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_Makewfirst_Sub2_Tempo40);
BENCHMARK(BM_Makewfirst_Sub10_Tempo320);
BENCHMARK(BM_Makewfirst_Sub1);
BENCHMARK(BM_Memcpy_SameBytes);
BENCHMARK(BM_TrainerBeat_Tempo320_Sub10);
BENCHMARK_MAIN();
