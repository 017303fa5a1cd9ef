// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "panel/core/trainer_host.h"
#include "simulated_time.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace orvalin::testing {

/// A trainer host that records what the trainer asks of the window. Its tempo counter clamps
/// to 40..320 and changes the tempo only on a real change, like the panel's counter.
class RecordingTrainerHost final : public TrainerHost {
  public:
    struct TempoChange {
        std::chrono::milliseconds at;
        std::uint32_t tempo;
        bool operator==(const TempoChange&) const = default;
        friend void PrintTo(const TempoChange& change, std::ostream* out) {
            *out << change.tempo << " at " << change.at.count() << " ms";
        }
    };
    struct Shown {
        TrainerValue which;
        std::uint32_t value;
        bool operator==(const Shown&) const = default;
    };

    explicit RecordingTrainerHost(SimulatedTime& time) : time_(time) {}

    void closeOutputDevice() override { calls.push_back("close"); }
    void setTempoCounter(std::uint32_t value) override {
        calls.push_back("tempo " + std::to_string(value));
        std::uint32_t clamped = std::clamp(value, 40u, 320u);
        if (clamped != tempo_) {
            tempo_ = clamped;
            changes.push_back({time_.now(), clamped});
        }
    }
    std::uint32_t tempo() const override { return tempo_; }
    void resetBeatIndicators() override { calls.push_back("indicators"); }
    void processPendingMessages() override {
        calls.push_back("pump");
        if (on_pump) {
            std::function<void()> pump = std::move(on_pump); // once: a start inside pumps too
            on_pump = nullptr;
            pump();
        }
    }
    void openOutputDevice() override { calls.push_back("open"); }
    void primeBeatQueue() override { calls.push_back("prime"); }
    void showTrainerValue(TrainerValue which, std::uint32_t value) override {
        shown.push_back({which, value});
    }

    std::vector<std::string> calls;
    std::vector<TempoChange> changes;
    std::vector<Shown> shown;
    std::function<void()> on_pump; // runs inside the next processPendingMessages

  private:
    SimulatedTime& time_;
    std::uint32_t tempo_ = 120;
};

} // namespace orvalin::testing
