// SPDX-License-Identifier: GPL-3.0-or-later
// Measures how soon a restarted click reaches the DAC: close, open and write on the real
// output device (what restartPlayback does), then the DAC time of the written buffer's first
// sample minus the time of the write, from PortAudio's own timestamps. Also measures the
// first write once the device has been let go (the first Play after start-up or after an
// idle stop), which opens the stream too.
// Usage: audio_restart_latency [restarts [suggested latency ms [frames per buffer]]].
// Needs a reachable output device.
#include "engine/portaudio/portaudio_stream.h"
#include "engine/stream_audio_out.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <thread>
#include <vector>

namespace {

using namespace orvalin;
using namespace std::chrono_literals;

constexpr std::size_t kClickSamples = 2205;

// PortAudio's stream clock on Linux: the system clock, which also runs while no stream is
// open.
double streamClockSeconds() {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Writes one click and waits until the renderer has taken it; returns the DAC time of its
// first sample minus the time just before the write, in milliseconds.
double writeAndTime(StreamAudioOut& out) {
    const std::vector<std::int16_t> click(kClickSamples, 1000);
    const double written = streamClockSeconds();
    out.write(reinterpret_cast<const std::uint8_t*>(click.data()), click.size() * 2);
    out.service(); // starts a stopped stream, as the event loop does after the writing handler
    // An idle null sink may hold the first sound of a new stream back for two seconds.
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (std::chrono::steady_clock::now() < deadline) {
        while (const std::unique_ptr<ClickBuffer> buffer =
                   out.renderer().reclaimDue(std::numeric_limits<double>::infinity())) {
            const bool played = !buffer->dropped;
            const double first =
                buffer->endDacTime - static_cast<double>(buffer->samples.size() - 1) / 44100.0;
            if (played)
                return (first - written) * 1000.0;
        }
        std::this_thread::sleep_for(200us);
    }
    return std::numeric_limits<double>::quiet_NaN();
}

void report(const char* what, std::vector<double> ms) {
    const auto lost = std::erase_if(ms, [](double v) { return std::isnan(v); });
    if (ms.empty()) {
        std::printf("%-34s nothing played\n", what);
        return;
    }
    std::sort(ms.begin(), ms.end());
    std::printf("%-34s n=%3zu  median %6.1f ms  p90 %6.1f ms  max %6.1f ms  never played %zu\n",
                what, ms.size(), ms[ms.size() / 2], ms[ms.size() * 9 / 10], ms.back(), lost);
}

} // namespace

int main(int argc, char** argv) {
    const int restarts = argc > 1 ? std::max(1, std::atoi(argv[1])) : 50;
    PortAudioStream::Options streamOptions;
    if (argc > 2)
        streamOptions.suggestedLatency = std::atof(argv[2]) / 1000.0;
    if (argc > 3)
        streamOptions.framesPerBuffer = std::strtoul(argv[3], nullptr, 10);
    PortAudioStream stream(streamOptions);
    StreamAudioOut::Options options;
    options.idleStopSeconds = 0; // lets the cold case stop the stream at once
    StreamAudioOut out(stream, options);
    out.setVolume(0);

    std::vector<double> cold;
    for (int i = 0; i < 5; ++i) {
        out.close();
        out.service(); // idle: lets the device go
        out.open();
        cold.push_back(writeAndTime(out));
        if (std::isnan(cold.back()) && !stream.isRunning()) {
            std::fprintf(stderr, "no output device: %s\n", stream.lastError().c_str());
            return 1;
        }
    }
    std::printf("PortAudio output latency %.1f ms\n", stream.outputLatency() * 1000.0);
    report("first write on a released device", cold);

    std::vector<double> warm;
    for (int i = 0; i < restarts; ++i) {
        out.close();
        out.open();
        warm.push_back(writeAndTime(out));
        std::this_thread::sleep_for(std::chrono::milliseconds(37 + i % 23));
    }
    report("restart (close, open, write)", warm);
    return 0;
}
