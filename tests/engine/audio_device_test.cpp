// SPDX-License-Identifier: GPL-3.0-or-later
// The real devices: the sound server stream (libpulse) and PortAudio (through ALSA's default
// device, which reaches the same server through its PulseAudio plug-in), each playing into a
// private PulseAudio server whose null sink's monitor is recorded. Skips when no such server
// can be started here.
#include "engine/audio_format.h"
#include "engine/portaudio/portaudio_stream.h"
#include "engine/pulse/pulse_capture.h"
#include "engine/pulse/pulse_stream.h"
#include "engine/stream_audio_out.h"
#include "private_sound_server.h"
#include "tests/base/allocation_count.h"

#include <atomic>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <sys/socket.h>
#include <sys/un.h>

namespace orvalin {
namespace {

using namespace std::chrono_literals;
using test::PrivateSoundServer;

struct StreamKind {
    const char* name;
    std::function<std::unique_ptr<AudioStream>()> make;
};

void PrintTo(const StreamKind& kind, std::ostream* out) {
    *out << kind.name;
}

const StreamKind kStreamKinds[] = {
    {"SoundServer", [] { return std::make_unique<PulseStream>(); }},
    {"PortAudio", [] { return std::make_unique<PortAudioStream>(); }},
};

// A buffer with no zero sample, distinct from its neighbours, so the recording shows where it
// starts and whether anything is missing or repeated.
std::vector<std::int16_t> testBuffer(int index, std::size_t length) {
    std::vector<std::int16_t> samples(length);
    for (std::size_t i = 0; i < length; ++i)
        samples[i] =
            static_cast<std::int16_t>(4000 + 1000 * index + static_cast<int>(i % 997) * 20);
    return samples;
}

constexpr int kVolume = 16250;

std::int16_t atVolume(std::int16_t sample) {
    return static_cast<std::int16_t>(sample * kVolume / 65535);
}

bool write(StreamAudioOut& out, const std::vector<std::int16_t>& buffer) {
    return out.write(reinterpret_cast<const std::uint8_t*>(buffer.data()), buffer.size() * 2);
}

// Services the device as the program's timer would until `done` holds or ten seconds pass.
void serviceUntil(StreamAudioOut& out, const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!done() && std::chrono::steady_clock::now() < deadline) {
        out.service();
        std::this_thread::sleep_for(1ms);
    }
}

std::size_t firstSound(const std::vector<std::int16_t>& recording, std::size_t from) {
    while (from < recording.size() && recording[from] == 0)
        ++from;
    return from;
}

// How many samples from `at` on match `buffer` played at the test volume.
std::size_t matchingPrefix(const std::vector<std::int16_t>& recording, std::size_t at,
                           const std::vector<std::int16_t>& buffer) {
    std::size_t n = 0;
    while (n < buffer.size() && at + n < recording.size() &&
           std::abs(recording[at + n] - atVolume(buffer[n])) <= 1)
        ++n;
    return n;
}

class AudioDevice : public ::testing::TestWithParam<StreamKind> {
  protected:
    void SetUp() override {
        if (!server.ready())
            GTEST_SKIP() << server.why();
    }
    PrivateSoundServer server;
};

TEST_P(AudioDevice, PlaysWrittenBuffersGapFreeAtTheOutputGainWithoutAllocatingWhilePlaying) {
    std::vector<std::vector<std::int16_t>> buffers;
    for (int k = 0; k < 3; ++k)
        buffers.push_back(testBuffer(k, 8820 + 1000 * static_cast<std::size_t>(k)));
    int done = 0;
    long foreignAllocations = 0;
    {
        const auto stream = GetParam().make();
        StreamAudioOut out(*stream);
        out.setVolume(kVolume);
        out.setBufferDoneHandler([&] { ++done; });
        // Connected ahead: a start waits only briefly for the server to answer, which a loaded
        // machine or a sanitizer's slowdown can exceed. Starts without a connection are the
        // reconnect and hung-server tests' subject.
        stream->prepare();
        ASSERT_TRUE(out.open());
        // The stream starts with the first write, its buffer already queued.
        if (!write(out, buffers[0]))
            GTEST_SKIP() << "no output through the private server: " << stream->lastError();
        for (std::size_t k = 1; k < buffers.size(); ++k)
            ASSERT_TRUE(write(out, buffers[k]));
        // While playing, the stream's audio thread must not allocate.
        orvalin::testing::countOtherThreadsAllocations();
        serviceUntil(out, [&] { return done == 3; });
        foreignAllocations = orvalin::testing::stopCountingOtherThreadsAllocations();
        // Closing right after the last notification must not cut what was notified.
        out.close();
    }
    EXPECT_EQ(done, 3);
    EXPECT_EQ(foreignAllocations, 0) << "the audio thread allocated while playing";

    const auto recording = server.stopRecording();
    const std::size_t start = firstSound(recording, 0);
    std::vector<std::int16_t> expected;
    for (const auto& buffer : buffers)
        expected.insert(expected.end(), buffer.begin(), buffer.end());
    ASSERT_GE(recording.size(), start + expected.size()) << "the recording ends early";
    EXPECT_EQ(matchingPrefix(recording, start, expected), expected.size());
    for (std::size_t i = start + expected.size(); i < recording.size(); ++i)
        ASSERT_EQ(recording[i], 0) << "sound after the last buffer at " << i;
}

TEST_P(AudioDevice, ACloseCutsThePlayingBufferAtOnceAndTheNextWritePlaysInFull) {
    const auto cut = testBuffer(0, 2 * 44100);
    const auto next = testBuffer(1, 13230);
    int done = 0;
    double secondsUntilCut = 0;
    {
        const auto stream = GetParam().make();
        StreamAudioOut out(*stream);
        out.setVolume(kVolume);
        out.setBufferDoneHandler([&] { ++done; });
        stream->prepare(); // connected ahead, as above
        ASSERT_TRUE(out.open());
        const auto written = std::chrono::steady_clock::now();
        if (!write(out, cut))
            GTEST_SKIP() << "no output through the private server: " << stream->lastError();
        const auto playFor = std::chrono::steady_clock::now() + 400ms;
        serviceUntil(out, [&] { return std::chrono::steady_clock::now() >= playFor; });
        out.close();
        secondsUntilCut =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - written).count();
        std::this_thread::sleep_for(300ms);
        ASSERT_TRUE(out.open());
        ASSERT_TRUE(write(out, next));
        serviceUntil(out, [&] { return done == 1; });
        out.close();
    }
    EXPECT_EQ(done, 1) << "only the buffer played to its end is announced";

    const auto recording = server.stopRecording();
    const std::size_t start = firstSound(recording, 0);
    const std::size_t heard = matchingPrefix(recording, start, cut);
    ASSERT_GT(heard, 0U) << "the first buffer was not heard";
    // What the server had buffered ahead (a fifth of a second or more) is dropped, not played
    // out.
    EXPECT_LT(static_cast<double>(heard) / 44100, secondsUntilCut + 0.1);
    const std::size_t restart = firstSound(recording, start + heard);
    EXPECT_GT(restart, start + heard) << "no silence between the cut and the next buffer";
    EXPECT_EQ(matchingPrefix(recording, restart, next), next.size());
    for (std::size_t i = restart + next.size(); i < recording.size(); ++i)
        ASSERT_EQ(recording[i], 0) << "sound after the last buffer at " << i;
}

INSTANTIATE_TEST_SUITE_P(Streams, AudioDevice, ::testing::ValuesIn(kStreamKinds),
                         [](const ::testing::TestParamInfo<StreamKind>& param) {
                             return std::string(param.param.name);
                         });

// Points the sound server connection at `address` while it lives.
class ServerAddress {
  public:
    explicit ServerAddress(const std::string& address) {
        if (const char* old = std::getenv("PULSE_SERVER"))
            old_ = old;
        setenv("PULSE_SERVER", address.c_str(), 1);
    }
    ~ServerAddress() {
        if (old_.empty())
            unsetenv("PULSE_SERVER");
        else
            setenv("PULSE_SERVER", old_.c_str(), 1);
    }
    ServerAddress(const ServerAddress&) = delete;
    ServerAddress& operator=(const ServerAddress&) = delete;

  private:
    std::string old_;
};

// A socket that takes connections into its queue and never answers, as a hung server does.
class SilentServer {
  public:
    explicit SilentServer(const std::filesystem::path& path) : path_(path) {
        fd_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
        if (bind(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 ||
            listen(fd_, 8) != 0)
            ADD_FAILURE() << "cannot listen on " << path;
    }
    ~SilentServer() {
        close(fd_);
        std::filesystem::remove(path_);
    }
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;

  private:
    std::filesystem::path path_;
    int fd_ = -1;
};

TEST(SoundServerStream, NoticesAtOnceThatTheServerWasKilledWhilePlaying) {
    PrivateSoundServer server;
    if (!server.ready())
        GTEST_SKIP() << server.why();
    PulseStream stream;
    std::atomic<int> wakes{0};
    stream.setWakeHandler([&wakes] { ++wakes; });
    StreamRenderer renderer;
    ASSERT_TRUE(stream.prepare()) << stream.lastError();
    EXPECT_EQ(stream.link(), AudioStream::Link::Up);
    ASSERT_TRUE(stream.start(renderer));
    const int wakesBefore = wakes;
    server.killServer();
    // libpulse's state callbacks report it as soon as the socket closes; no polling of ours.
    for (int i = 0; i < 100 && stream.link() != AudioStream::Link::Lost; ++i)
        std::this_thread::sleep_for(50ms);
    EXPECT_EQ(stream.link(), AudioStream::Link::Lost);
    EXPECT_GT(wakes, wakesBefore);
    stream.stop();
    EXPECT_EQ(stream.link(), AudioStream::Link::Down);
}

// The sink's monitor is also recorded by the server's own recorder with a latency of 10 ms, so
// the server hands the recording over in blocks of about that: the reader is still woken only
// once a fragment (a quarter second), and the recording's origin is placed from the reports.
TEST(SoundServerStream, RecordsAnInputWakingItsReaderOnceAFragmentAndPlacesIt) {
    PrivateSoundServer server;
    if (!server.ready())
        GTEST_SKIP() << server.why();
    PulseStream stream;
    StreamRenderer renderer;
    ASSERT_TRUE(stream.prepare()) << stream.lastError();
    ASSERT_TRUE(stream.start(renderer));
    PulseCapture capture(stream);
    std::atomic<int> wakes{0};
    capture.setWakeHandler([&wakes] { ++wakes; });
    ASSERT_TRUE(capture.start("out.monitor")) << capture.lastError();
    std::vector<std::int16_t> buffer(4096);
    std::size_t recorded = 0;
    std::vector<double> origins;
    const auto until = std::chrono::steady_clock::now() + 3s;
    while (std::chrono::steady_clock::now() < until) {
        // As the UI thread does, beside libpulse's thread.
        while (const std::size_t n = capture.read(buffer))
            recorded += n;
        if (const auto origin = capture.origin())
            origins.push_back(*origin);
        std::this_thread::sleep_for(20ms);
    }
    EXPECT_EQ(capture.state(), CaptureSource::State::Recording) << capture.lastError();
    capture.stop();
    capture.setWakeHandler({});
    stream.stop();

    EXPECT_GT(recorded, static_cast<std::size_t>(2 * kSampleRate));
    EXPECT_FALSE(capture.overflowed());
    const auto fragments = static_cast<int>(recorded / (kSampleRate / 4));
    EXPECT_GE(wakes, fragments - 1);
    EXPECT_LE(wakes, fragments + 1);
    // Reports a second or more apart agree to a few ms: the origin does not wander with them.
    // The recording began as the playback did, both from their first sample.
    ASSERT_GE(origins.size(), 2u);
    EXPECT_NEAR(origins.front(), origins.back(), 0.005);
    EXPECT_NEAR(origins.back(), 0.0, 0.5);
}

TEST(SoundServerStream, GivesUpWithinItsTimeoutWhenNoServerAnswers) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("orvalin-no-server-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const SilentServer silent(folder / "silent");
    const struct {
        const char* what;
        std::string address;
        bool refused;
    } cases[] = {
        {"nothing listens", "unix:" + (folder / "missing").string(), true},
        {"the server never answers", "unix:" + (folder / "silent").string(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ServerAddress address(c.address);
        PulseStream::Options options;
        options.connectTimeout = 0.2;
        PulseStream stream(options);
        StreamRenderer renderer;
        const auto before = std::chrono::steady_clock::now();
        EXPECT_FALSE(stream.prepare());
        EXPECT_FALSE(stream.start(renderer));
        EXPECT_FALSE(stream.isRunning());
        EXPECT_FALSE(stream.lastError().empty());
        // A refused connection is over; an unanswered one goes on trying after the start gave
        // up, until the stream is stopped.
        EXPECT_EQ(stream.link(),
                  c.refused ? AudioStream::Link::Down : AudioStream::Link::Connecting);
        stream.stop();
        EXPECT_EQ(stream.link(), AudioStream::Link::Down);
        // Far below libpulse's own half-minute wait for an answer: the program must not hang.
        EXPECT_LT(std::chrono::steady_clock::now() - before, 5s);
    }
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace orvalin
