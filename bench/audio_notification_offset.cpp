// SPDX-License-Identifier: GPL-3.0-or-later
// Measures when buffer-done notifications arrive relative to the sound: plays buffers of
// distinct constant values on the real device while parec records the sink's monitor, stamps
// each notification and each chunk the recorder delivers with the system clock, and prints
// notification time minus the time the buffer's last sample reached the monitor (positive:
// the notification comes after the sound). The recording's sample k is placed at
// t0 + k / 44100, with t0 the earliest delivery time seen for any chunk, so a slow delivery
// never makes the sound look late.
// Usage: audio_notification_offset [--portaudio] [monitor source] (default out.monitor): the
// sound server stream, or with --portaudio PortAudio's. Needs parec and a sound server whose
// default sink that monitor belongs to.
#include "engine/portaudio/portaudio_stream.h"
#include "engine/pulse/pulse_stream.h"
#include "engine/stream_audio_out.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace orvalin;

double systemSeconds() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

struct Recording {
    std::mutex lock;
    std::vector<std::int16_t> samples;
    double earliestStart = 1e300; // min over chunks of (delivery time - first index / rate)
};

constexpr int kBuffers = 20;
constexpr std::size_t kBufferSamples = 4410;

std::int16_t valueOf(int buffer) {
    return static_cast<std::int16_t>(1000 + 100 * buffer);
}

} // namespace

int main(int argc, char** argv) {
    const bool portAudio = argc > 1 && std::string(argv[1]) == "--portaudio";
    const int next = portAudio ? 2 : 1;
    const std::string monitor = argc > next ? argv[next] : "out.monitor";
    const std::string command =
        "parec -d " + monitor + " --raw --format=s16le --rate=44100 --channels=1 --latency-msec=10";
    FILE* recorder = popen(command.c_str(), "r");
    if (recorder == nullptr) {
        std::fprintf(stderr, "cannot start parec\n");
        return 1;
    }
    Recording recording;
    std::atomic<bool> finished{false};
    std::thread reader([&] {
        std::int16_t chunk[64];
        std::size_t count = 0;
        while (!finished && (count = std::fread(chunk, 2, 64, recorder)) > 0) {
            const double at = systemSeconds();
            const std::lock_guard hold(recording.lock);
            recording.samples.insert(recording.samples.end(), chunk, chunk + count);
            recording.earliestStart =
                std::min(recording.earliestStart,
                         at - static_cast<double>(recording.samples.size()) / 44100.0);
        }
    });
    std::this_thread::sleep_for(std::chrono::seconds(1)); // wakes an idle sink first

    std::vector<double> notified;
    {
        std::unique_ptr<AudioStream> stream;
        if (portAudio)
            stream = std::make_unique<PortAudioStream>();
        else
            stream = std::make_unique<PulseStream>();
        StreamAudioOut out(*stream);
        out.setVolume(65535);
        out.setBufferDoneHandler([&] { notified.push_back(systemSeconds()); });
        out.open();
        for (int k = 0; k < kBuffers; ++k) {
            const std::vector<std::int16_t> buffer(kBufferSamples, valueOf(k));
            if (!out.write(reinterpret_cast<const std::uint8_t*>(buffer.data()),
                           buffer.size() * 2)) {
                std::fprintf(stderr, "no output device: %s\n", stream->lastError().c_str());
                finished = true;
                pclose(recorder);
                reader.join();
                return 1;
            }
        }
        const double end = systemSeconds() + 4.0;
        while (static_cast<int>(notified.size()) < kBuffers && systemSeconds() < end) {
            // As the UI thread's timer does: sleep until the next notification is due, in
            // whole milliseconds rounded up.
            const auto delay = out.service();
            std::this_thread::sleep_for(std::chrono::milliseconds(
                delay ? static_cast<long>(std::ceil(*delay * 1000.0)) : 1));
        }
        if (portAudio)
            std::printf("PortAudio output latency %.1f ms\n",
                        static_cast<PortAudioStream&>(*stream).outputLatency() * 1000.0);
    }
    std::this_thread::sleep_for(std::chrono::seconds(1));
    finished = true;
    pclose(recorder);
    reader.join();

    std::vector<double> offsets;
    for (int k = 0; k < kBuffers && k < static_cast<int>(notified.size()); ++k) {
        const auto& s = recording.samples;
        const auto last = std::find(s.rbegin(), s.rend(), valueOf(k));
        if (last == s.rend())
            continue;
        const auto endIndex = static_cast<double>(s.rend() - last); // one past the last sample
        offsets.push_back((notified[static_cast<std::size_t>(k)] -
                           (recording.earliestStart + endIndex / 44100.0)) *
                          1000.0);
    }
    if (offsets.empty()) {
        std::fprintf(stderr, "no buffer found in the recording\n");
        return 1;
    }
    std::sort(offsets.begin(), offsets.end());
    std::printf("notification - sound at the monitor: n=%zu min %+.1f median %+.1f max %+.1f ms\n",
                offsets.size(), offsets.front(), offsets[offsets.size() / 2], offsets.back());
    return 0;
}
