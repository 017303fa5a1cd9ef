// SPDX-License-Identifier: GPL-3.0-or-later
// Cost of the audio callback: one second of audio (44100 frames) rendered in 128-frame
// callbacks with beat buffers queued and the gain applied, and with the tone looping.
#include "engine/stream_renderer.h"

#include <benchmark/benchmark.h>
#include <vector>

namespace {

using namespace orvalin;

// Times StreamRenderer::render alone, with no audio device behind it. Both benchmarks fix the
// renderer's level and call the same one-second loop; one feeds it queued beats afresh in each
// iteration, the other starts a tone once and lets it run.
constexpr std::size_t kFramesPerCallback = 128;
// The division rounds down to 344 callbacks, so one pass renders 44032 frames.
constexpr std::size_t kCallbacksPerSecond = 44100 / kFramesPerCallback;

void renderOneSecond(StreamRenderer& renderer, std::vector<std::int16_t>& out) {
    for (std::size_t i = 0; i < kCallbacksPerSecond; ++i)
        renderer.render(out.data(), kFramesPerCallback, 0.0);
}

void BM_RenderClicks_PerSecondOfAudio(benchmark::State& run) {
    StreamRenderer renderer;
    renderer.setLevel(16250);
    const std::vector<std::int16_t> beat(26460, 1000); // tempo 100
    std::vector<std::int16_t> out(kFramesPerCallback);
    for (auto _ : run) {
        // Reclaiming played buffers and queueing new ones is kept off the clock, so the figure
        // covers rendering only.
        run.PauseTiming();
        while (renderer.reclaimDue(1e9) != nullptr) {
        }
        // Two beats hold 52920 samples, more than the 44032 frames of one pass, so clicks fill the
        // whole pass.
        for (int i = 0; i < 2; ++i)
            renderer.submit(reinterpret_cast<const std::uint8_t*>(beat.data()), beat.size());
        run.ResumeTiming();
        renderOneSecond(renderer, out);
        benchmark::DoNotOptimize(out.data());
    }
}

void BM_RenderTone_PerSecondOfAudio(benchmark::State& run) {
    StreamRenderer renderer;
    renderer.setLevel(16250);
    const ToneSource tone{std::vector<std::int16_t>(22050, 515)};
    renderer.playTone(&tone);
    std::vector<std::int16_t> out(kFramesPerCallback);
    for (auto _ : run) {
        renderOneSecond(renderer, out);
        benchmark::DoNotOptimize(out.data());
    }
}

} // namespace

BENCHMARK(BM_RenderClicks_PerSecondOfAudio)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RenderTone_PerSecondOfAudio)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
