// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A private PulseAudio server for the device tests: started in a fresh runtime folder with one
// 44.1 kHz mono null sink "out", whose monitor is recorded. Stops everything it started by
// process id.

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace orvalin::test {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

inline pid_t spawn(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (auto& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

inline int run(std::vector<std::string> args) {
    const pid_t pid = spawn(std::move(args));
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

inline bool onPath(const char* program) {
    return run({"sh", "-c", std::string("command -v ") + program}) == 0;
}

// A private PulseAudio server with a 44.1 kHz mono null sink "out", reached through a fresh
// runtime folder, and a recorder on the sink's monitor. Stops both by their process ids.
class PrivateSoundServer {
  public:
    PrivateSoundServer() {
        if (!onPath("pulseaudio") || !onPath("parec") || !onPath("pactl")) {
            why_ = "pulseaudio, parec or pactl is not installed";
            return;
        }
        char folder[] = "/tmp/orvalin-audio-test.XXXXXX";
        if (mkdtemp(folder) == nullptr) {
            why_ = "cannot make a runtime folder";
            return;
        }
        folder_ = folder;
        setenv("XDG_RUNTIME_DIR", folder, 1);
        if (run({"pulseaudio", "-D", "-n", "--exit-idle-time=-1", "--use-pid-file=yes",
                 "--disable-shm=yes", "--load=module-native-protocol-unix auth-anonymous=1",
                 "--load=module-null-sink sink_name=out rate=44100 channels=1 format=s16le",
                 "--load=module-always-sink"}) != 0) {
            why_ = "pulseaudio did not start";
            return;
        }
        std::ifstream pidFile(folder_ / "pulse" / "pid");
        pidFile >> serverPid_;
        for (int i = 0; i < 50 && run({"pactl", "info"}) != 0; ++i)
            std::this_thread::sleep_for(100ms);
        if (serverPid_ <= 0 || run({"pactl", "info"}) != 0) {
            why_ = "pulseaudio does not answer";
            return;
        }
        recording_ = folder_ / "recording.raw";
        recorderPid_ =
            spawn({"parec", "-d", "out.monitor", "--raw", "--format=s16le", "--rate=44100",
                   "--channels=1", "--latency-msec=10", recording_.string()});
        // An idle null sink delays the first sound: play only once the recorder receives the
        // sink's silence.
        for (int i = 0; i < 100 && recorderPid_ > 0 && recordedBytes() < 8820; ++i)
            std::this_thread::sleep_for(50ms);
        ready_ = recordedBytes() >= 8820;
        if (!ready_)
            why_ = "the recorder receives nothing from the sink";
    }

    ~PrivateSoundServer() {
        stopRecording();
        if (serverPid_ > 0) {
            kill(serverPid_, SIGTERM);
            for (int i = 0; i < 50 && kill(serverPid_, 0) == 0; ++i)
                std::this_thread::sleep_for(100ms);
        }
        if (!folder_.empty()) {
            std::error_code ignored;
            fs::remove_all(folder_, ignored);
        }
    }

    bool ready() const { return ready_; }

    /// Kills the server outright, as a crash would, and waits until it is gone.
    void killServer() {
        if (serverPid_ <= 0)
            return;
        kill(serverPid_, SIGKILL);
        for (int i = 0; i < 50 && kill(serverPid_, 0) == 0; ++i)
            std::this_thread::sleep_for(100ms);
        serverPid_ = -1;
    }

    std::uintmax_t recordedBytes() const {
        std::error_code missing;
        const auto bytes = fs::file_size(recording_, missing);
        return missing ? 0 : bytes;
    }
    const std::string& why() const { return why_; }

    // parec drops the end of a recording when stopped at once: give it time to flush.
    std::vector<std::int16_t> stopRecording() {
        if (recorderPid_ <= 0)
            return {};
        std::this_thread::sleep_for(1s);
        kill(recorderPid_, SIGINT);
        waitpid(recorderPid_, nullptr, 0);
        recorderPid_ = -1;
        std::ifstream file(recording_, std::ios::binary);
        std::vector<char> bytes{std::istreambuf_iterator<char>(file), {}};
        std::vector<std::int16_t> samples(bytes.size() / 2);
        std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
        return samples;
    }

  private:
    fs::path folder_;
    fs::path recording_;
    pid_t serverPid_ = -1;
    pid_t recorderPid_ = -1;
    bool ready_ = false;
    std::string why_;
};

} // namespace orvalin::test
