// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/timing/timing_controller.h"
#include "engine/audio_format.h"
#include "engine/beat_report_out.h"
#include "engine/capture_source.h"
#include "engine/fake_audio_out.h"
#include "engine/metronome_state.h"
#include "tests/base/temp_folder.h"
#include "tests/timing/core/synthetic_recording.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <algorithm>
#include <cmath>
#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace orvalin {
namespace {

// An input that hands out the part of a prepared recording offered while it records, on the
// click's clock from `origin` on. Each look at its origin is a fresh report of the sound
// server, a few microseconds apart.
class FakeCapture final : public CaptureSource {
  public:
    // Answers before it returns, with the list as it stands now. "mic" is the default: the
    // settings test finds it chosen when the settings file names no input.
    bool listSources(SourcesHandler done) override {
        done(sources, "mic", "");
        return true;
    }
    bool start(const std::string& source) override {
        // Noted before the refusal below, so this counts attempts and not only recordings that
        // began.
        starts.push_back(source);
        if (refuse)
            return false;
        // A fresh recording: its first sample is the next one offered.
        waiting.clear();
        // Samples offered while nothing recorded count as well. With recordingStart 19.0 and 44100
        // samples gone by at 44100 a second, the new recording begins at 20.0.
        origin_ = recordingStart + static_cast<double>(offered) / kSampleRate;
        // Left set, the flag would make the recording that follows an overflow look overflowed
        // from its start.
        overflow = false;
        state_ = State::Recording;
        return true;
    }
    // As the sound server's thread does with each sample it records.
    void offer(std::int16_t sample) {
        // Counted in every state, because time passes on the click's clock whether or not anyone
        // records; origin_ is worked out from this count.
        ++offered;
        if (state_ == State::Recording)
            waiting.push_back(sample);
    }
    // The source is unplugged: the server moves the recording elsewhere and says it is gone.
    void unplug(const std::string& name) {
        // The list shrinks before either handler runs, so a reader that lists the sources in
        // response no longer finds the lost one.
        std::erase_if(sources, [&](const Source& s) { return s.name == name; });
        if (state_ == State::Recording)
            state_ = State::Lost;
        wakeReader();
        sourcesChanged();
    }
    void plugIn(const Source& source) {
        sources.push_back(source);
        sourcesChanged();
    }
    void setSourcesChangedHandler(std::function<void()> handler) override {
        changed = std::move(handler);
    }
    void sourcesChanged() const {
        // The handler is empty until someone sets it, and calling an empty std::function throws.
        if (changed)
            changed();
    }
    void stop() override {
        // Also takes a lost recording back to Off. The count rises even when nothing was
        // recording, so a needless second stop shows up in a test.
        state_ = State::Off;
        ++stops;
    }
    State state() const override { return state_; }
    std::string lastError() const override { return "Access denied"; }
    std::size_t read(std::span<std::int16_t> out) override {
        // Hands out the oldest samples first and removes them, at most as many as fit, and returns
        // 0 when none wait. The state is not looked at, so samples recorded before a loss can
        // still be read after it.
        const std::size_t n = std::min(out.size(), waiting.size());
        std::copy(waiting.begin(), waiting.begin() + static_cast<std::ptrdiff_t>(n), out.begin());
        waiting.erase(waiting.begin(), waiting.begin() + static_cast<std::ptrdiff_t>(n));
        return n;
    }
    bool overflowed() const override { return overflow; }
    std::optional<double> origin() const override {
        // Adds 1, 2, 0, 1, ... microseconds on successive calls, so a reader cannot count on two
        // reports being equal. The counter is mutable because looking at the origin is const.
        return origin_ + 1e-6 * static_cast<double>(++reports_ % 3);
    }
    std::optional<double> inputLatency() const override { return 0.012; }
    void setWakeHandler(std::function<void()> handler) override { wake = std::move(handler); }
    // As the sound server's thread does once a fragment has come.
    void wakeReader() const {
        // Empty before a controller has set it and again after the controller is gone.
        if (wake)
            wake();
    }

    std::vector<Source> sources{{"mic", "Microphone"}, {"out.monitor", "Monitor of Out"}};
    std::deque<std::int16_t> waiting;
    double recordingStart = 0.0; // on the click's clock: the first sample ever offered
    // Not reset by start(): it is the position in the whole prepared recording, not in the current
    // one.
    std::size_t offered = 0;
    bool overflow = false;
    bool refuse = false;
    std::vector<std::string> starts;
    int stops = 0;
    std::function<void()> wake;
    std::function<void()> changed;

  private:
    double origin_ = 0.0;
    State state_ = State::Off;
    mutable int reports_ = 0;
};

constexpr double kFirstClick = 20.0;                // DAC time of the run's first beat
// The second of lead puts the first click at sample 44100 and leaves room for hits that come
// before their beat.
constexpr double kRecordingStart = kFirstClick - 1; // DAC time of the recording's sample 0
// At 44100 samples a second this is 0.5 s, the step that play() writes as b * 0.5. The two must
// change together.
constexpr std::size_t kBeatFrames = 22050;          // tempo 120

// Members are destroyed in reverse order, so the controller goes before the beats and the capture
// it was given. Keep it declared after them.
struct Fixture {
    testing::TempFolder folder;
    std::string data = folder.path().string() + "/";
    FakeAudioOut device;
    double endTime = 0.0;
    // Both clocks return endTime, which play() moves by hand, so the timing does not depend on how
    // fast the test runs. They hold this, so the fixture must stay where it was built.
    BeatReportOut beats{device, [this] { return endTime; }, [this] { return endTime; }};
    MetronomeState state;
    FakeCapture capture;
    std::unique_ptr<TimingController> controller;
    // Two bytes a frame, one 16-bit sample: 44100 bytes for one beat.
    std::vector<std::uint8_t> click = std::vector<std::uint8_t>(kBeatFrames * 2, 0);
    std::vector<std::uint8_t> silence = std::vector<std::uint8_t>(kBeatFrames * 2, 0);

    explicit Fixture(const std::string& settings) {
        // Written before the controller is made below, so that it finds these settings.
        testing::writeBytes(data + "timing.ini", settings);
        state.beatsPerMeasure = 4;
        state.subdivision = 2;
        beats.setState(&state);
        beats.setBufferDoneHandler([] {});
        // A short click of a few samples.
        for (std::size_t i = 0; i < 40; ++i) {
            // Sample 0 is 0 and sample 1 is 8000 * sin(0.7), cut to 5153, or 0x1421. The low byte
            // is stored first: 0x21, then 0x14.
            const auto v = static_cast<std::int16_t>(8000 * std::sin(0.7 * static_cast<double>(i)));
            click[2 * i] = static_cast<std::uint8_t>(static_cast<std::uint16_t>(v) & 0xff);
            click[2 * i + 1] = static_cast<std::uint8_t>(static_cast<std::uint16_t>(v) >> 8);
        }
        capture.recordingStart = kRecordingStart;
        // The fixed time makes the name of a run's file predictable. It also gives two runs of one
        // test the same start time, which the lost input test relies on.
        controller = std::make_unique<TimingController>(TimingController::Deps{
            .beats = beats,
            .capture = &capture,
            .dataFolder = data,
            .now = [] { return std::time_t{1797500000}; },
        });
    }

    // Plays `count` beats, beat 5 and 6 muted, the recording (hits at `offsetsMs` from each
    // click, 0 for none; the click itself `clickDelayMs` late when given) arriving as the
    // beats sound, `afterBeat` run as each beat ends; then stops the click.
    void play(int count, const std::vector<double>& offsetsMs,
              std::optional<double> clickDelayMs = std::nullopt,
              const std::function<void(int beat)>& afterBeat = {}) {
        // Two beats of the length cover the second before the first click, and one is left after
        // the last beat for the reading beyond its end.
        test::SyntheticRecording recording(static_cast<std::size_t>((count + 3) * kBeatFrames));
        if (clickDelayMs) {
            std::vector<float> sound(click.size() / 2);
            // Undoes the byte split of the constructor; the cast to 16 bits brings the sign back
            // before the scaling to -1 to 1.
            for (std::size_t i = 0; i < sound.size(); ++i)
                sound[i] = static_cast<float>(
                               static_cast<std::int16_t>(click[2 * i] | (click[2 * i + 1] << 8))) /
                           32768.0f;
            // The muted beats send silence to the device, so the recording must not hold a click
            // there. With a delay of 23.4 ms, click 0 lands at 1.0234 * 44100, rounded to sample
            // 45132.
            for (int b = 0; b < count; ++b)
                if (b != 5 && b != 6)
                    recording.add(sound,
                                  std::llround((kFirstClick + b * 0.5 + *clickDelayMs / 1000.0 -
                                                kRecordingStart) *
                                               kSampleRate),
                                  0.3f);
        }
        for (int b = 0; b < count; ++b) {
            // offsetsMs needs an entry for each beat played. As 0 stands for no hit, a hit exactly
            // on the click cannot be asked for.
            const double offset = offsetsMs[static_cast<std::size_t>(b)];
            if (offset == 0.0)
                continue;
            // Seconds from the start of the recording: beat 1 with -8.5 ms gives 20.5 - 0.0085 -
            // 19 = 1.4915, which is sample 65775.
            const double at = kFirstClick + b * 0.5 + offset / 1000.0 - kRecordingStart;
            recording.add(
                test::hitSound(test::Instrument::Rim, 0.5f, static_cast<std::uint32_t>(b)),
                std::llround(at * kSampleRate));
        }
        recording.addNoise(0.0003f, 5);
        std::vector<std::int16_t> samples(recording.samples().size());
        // The mix has to stay within -1 to 1, as nothing here limits it before the cast to 16
        // bits.
        std::transform(
            recording.samples().begin(), recording.samples().end(), samples.begin(),
            [](float v) { return static_cast<std::int16_t>(std::lround(v * 32767.0f)); });
        std::size_t given = 0;
        // given is kept between calls, so each call offers just the stretch since the last one.
        // The clamp covers times before the recording and past its end; time 20.0 gives the first
        // 44100 samples.
        const auto giveUntil = [&](double dacTime) {
            const auto until =
                static_cast<std::size_t>(std::clamp((dacTime - kRecordingStart) * kSampleRate, 0.0,
                                                    static_cast<double>(samples.size())));
            for (; given < until; ++given)
                capture.offer(samples[given]);
            // The controller reads when woken, never by polling.
            capture.wakeReader();
            // Lets work queued by the wake run before more samples arrive.
            QCoreApplication::processEvents();
        };
        // A failed ASSERT leaves play() but not the test that called it, so the checks after the
        // call still run.
        ASSERT_TRUE(beats.open());
        const auto write = [&](int b) {
            const bool muted = b == 5 || b == 6;
            ASSERT_TRUE(beats.write(muted ? silence.data() : click.data(), click.size()));
        };
        // Two beats are queued ahead, and the loop adds beat b + 2 as beat b ends. For 8 beats
        // that makes 2 + 6 writes; count must be at least 2.
        write(0);
        write(1);
        giveUntil(kFirstClick);
        for (int b = 0; b < count; ++b) {
            // Beat b ends: its last sample reaches the DAC.
            endTime = kFirstClick + (b + 1) * 0.5 - 1.0 / kSampleRate;
            // Queued before the device finishes beat b, so a following beat is in place. The last
            // two rounds have nothing left to add.
            if (b + 2 < count)
                write(b + 2);
            // endTime must already be moved here, since the clocks given to beats return it.
            device.finishNext();
            giveUntil(endTime);
            QCoreApplication::processEvents();
            // Runs after the samples up to the end of this beat were offered. A loss caused after
            // beat 3 therefore leaves the hits of beats 0 to 3 heard.
            if (afterBeat) {
                afterBeat(b);
                QCoreApplication::processEvents();
            }
        }
        // The recording runs 0.3 s past the last beat, so that a late sound of that beat is
        // complete before closing ends the run.
        giveUntil(endTime + 0.3);
        endTime += 0.3;
        beats.close();
    }
};

TEST(TimingController, ARunWithListenOnIsTimedAndKeptAsItsFileAndInTheHistory) {
    Fixture f("listen=1\ninput=mic\n");
    QSignalSpy listening(f.controller.get(), &TimingController::listeningChanged);
    QSignalSpy hits(f.controller.get(), &TimingController::hit);
    QSignalSpy ended(f.controller.get(), &TimingController::runEnded);
    QSignalSpy history(f.controller.get(), &TimingController::historyChanged);
    // Every beat has a hit except beat 3; 5 and 6 are muted beats.
    const std::vector<double> offsets{12.0, -8.5, 30.0, 0.0, -20.0, 5.5, -40.0, 16.0};
    f.play(8, offsets);

    ASSERT_EQ(f.capture.starts, std::vector<std::string>{"mic"});
    EXPECT_EQ(f.capture.stops, 1);
    ASSERT_EQ(listening.size(), 2);
    EXPECT_TRUE(listening[0][0].toBool());
    EXPECT_FALSE(listening[1][0].toBool());
    ASSERT_EQ(ended.size(), 1);
    const auto timed = ended[0][0].value<std::vector<TimedHit>>();
    // Each hit signalled during the run must be in the final list too, with none added at the end.
    EXPECT_EQ(hits.size(), static_cast<int>(timed.size()));
    ASSERT_EQ(timed.size(), 7u);
    // Moves on only for beats that were hit: beat 3 has none, so beat 4 is found at timed[3].
    std::size_t next = 0;
    for (int b = 0; b < 8; ++b) {
        if (offsets[static_cast<std::size_t>(b)] == 0.0)
            continue;
        const TimedHit& hit = timed[next++];
        EXPECT_EQ(hit.beat, b);
        // Beats count from 0 and bar positions from 1: beat 5 in a bar of four is position 2.
        EXPECT_EQ(hit.barPosition, b % 4 + 1);
        EXPECT_EQ(hit.muted, b == 5 || b == 6);
        EXPECT_NEAR(hit.offsetMs, offsets[static_cast<std::size_t>(b)], 1.0) << "beat " << b;
    }

    // Built with the same local time conversion as the file name, so the test holds in any time
    // zone.
    const std::string run =
        testing::readBytes(f.data + "timing/" + RunStart::local(1797500000).text() + ".csv");
    // One header and seven hits; a run that ended normally has no closing note.
    EXPECT_EQ(std::count(run.begin(), run.end(), '\n'), 8) << run;
    EXPECT_EQ(run.substr(0, run.find('\n')), "time_s,beat,position,offset_ms,muted");
    const auto kept = HistoryFile::load(f.data);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].hits, 7u);
    EXPECT_EQ(kept[0].mutedHits, 2u);
    ASSERT_GE(history.size(), 1);
    EXPECT_EQ(history.back()[0].value<std::vector<RunSummary>>().size(), 1u);

    // Gone, the controller no longer wants waking.
    f.controller.reset();
    // The capture outlives the controller, so a handler left behind would call into a destroyed
    // object.
    EXPECT_FALSE(f.capture.wake);
}

std::vector<QString> statusLines(const QSignalSpy& spy) {
    std::vector<QString> lines;
    for (const auto& signal : spy)
        lines.push_back(signal[0].toString());
    return lines;
}

bool saysSomewhere(const QSignalSpy& spy, const QString& part) {
    const auto lines = statusLines(spy);
    // One line containing the text is enough; tests that care how often something is said count
    // the signals themselves.
    return std::any_of(lines.begin(), lines.end(),
                       [&](const QString& line) { return line.contains(part); });
}

TEST(TimingController, ALostInputEndsTheRunMarkedAndIsTakenUpAgainWhenItReturns) {
    Fixture f("listen=1\ninput=mic\n");
    QSignalSpy listening(f.controller.get(), &TimingController::listeningChanged);
    QSignalSpy status(f.controller.get(), &TimingController::status);
    QSignalSpy inputs(f.controller.get(), &TimingController::inputsChanged);
    ::testing::internal::CaptureStderr();
    // The input is gone from the end of beat 3 to the end of beat 7. That leaves four hits for the
    // first run and beats 8 to 13 for the second.
    f.play(14, std::vector<double>(14, 10.0), std::nullopt, [&](int beat) {
        if (beat == 3)
            f.capture.unplug("mic");
        if (beat == 7)
            f.capture.plugIn({"mic", "Microphone"});
    });
    const std::string stderrText = ::testing::internal::GetCapturedStderr();

    // Said once on stderr and in the window; not listening while it was gone.
    EXPECT_EQ(std::count(stderrText.begin(), stderrText.end(), '\n'), 1) << stderrText;
    EXPECT_NE(stderrText.find("the input \"Microphone\" is gone"), std::string::npos);
    EXPECT_TRUE(saysSomewhere(
        status, QStringLiteral("Listening stopped: \"Microphone\" is gone (4 hits kept).")));
    // On, off at the loss, on again at the return, off at the end.
    ASSERT_GE(listening.size(), 4);
    EXPECT_EQ(listening[1][0].toBool(), false);
    EXPECT_EQ(listening[2][0].toBool(), true);
    // The chooser showed the input gone, then back.
    EXPECT_TRUE(std::any_of(inputs.begin(), inputs.end(), [](const QList<QVariant>& signal) {
        return signal[0].value<QList<TimingInput>>().size() == 1;
    }));
    EXPECT_EQ(inputs.back()[0].value<QList<TimingInput>>().size(), 2);

    // Taken up again, from the same input, as a new run.
    EXPECT_EQ(f.capture.starts, (std::vector<std::string>{"mic", "mic"}));
    const std::string first = f.data + "timing/" + RunStart::local(1797500000).text();
    const std::string lost = testing::readBytes(first + ".csv");
    // One header, four hits and the closing note.
    EXPECT_EQ(std::count(lost.begin(), lost.end(), '\n'), 6) << lost;
    EXPECT_TRUE(lost.ends_with("# the input was lost: nothing after this was timed\n")) << lost;
    // Both runs carry the same start time from the fixed clock, so the second file gets a suffix
    // instead of overwriting the first.
    const std::string again = testing::readBytes(first + "-2.csv");
    EXPECT_EQ(again.find('#'), std::string::npos) << again;
    const auto kept = HistoryFile::load(f.data);
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0].hits, 4u);
    EXPECT_EQ(kept[0].interruption, RunInterruption::InputLost);
    EXPECT_EQ(kept[1].interruption, RunInterruption::None);
    EXPECT_GE(kept[1].hits, 4u);
    for (const QString& line : statusLines(status))
        EXPECT_NE(line, QStringLiteral("Listening.")) << "the window says so itself";
}

TEST(TimingController, AStoredInputThatIsMissingIsNotListenedToUntilItIsPluggedIn) {
    Fixture f("listen=1\ninput=usb.mic\n");
    QSignalSpy listening(f.controller.get(), &TimingController::listeningChanged);
    QSignalSpy status(f.controller.get(), &TimingController::status);
    QSignalSpy inputs(f.controller.get(), &TimingController::inputsChanged);
    // The list arrives through the event loop, not during construction. The stored name is
    // reported as chosen although no listed source has it.
    ASSERT_TRUE(inputs.wait(1000));
    EXPECT_EQ(inputs.back()[1].toString(), QStringLiteral("usb.mic"));
    f.play(10, std::vector<double>(10, -6.0), std::nullopt, [&](int beat) {
        if (beat == 3) {
            EXPECT_TRUE(f.capture.starts.empty());
            EXPECT_EQ(listening.size(), 0);
            f.capture.plugIn({"usb.mic", "USB Microphone"});
        }
    });
    EXPECT_TRUE(
        saysSomewhere(status, QStringLiteral("Not listening: the input \"usb.mic\" is missing.")));
    EXPECT_EQ(inputs.back()[0].value<QList<TimingInput>>().size(), 3) << "plugged in: listed";
    // A single start, from the stored input: the default microphone was there all along and must
    // not be used in its place.
    EXPECT_EQ(f.capture.starts, std::vector<std::string>{"usb.mic"});
    const auto kept = HistoryFile::load(f.data);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_GE(kept[0].hits, 4u);
}

TEST(TimingController, ARecordingThatOverflowedEndsItsRunMarkedAndANewOneBegins) {
    Fixture f("listen=1\ninput=mic\n");
    QSignalSpy status(f.controller.get(), &TimingController::status);
    f.play(10, std::vector<double>(10, 8.0), std::nullopt, [&](int beat) {
        if (beat == 3) {
            f.capture.overflow = true;
            // Setting the flag alone goes unnoticed, since the controller looks at the capture
            // when woken.
            f.capture.wakeReader();
        }
    });
    EXPECT_EQ(f.capture.starts, (std::vector<std::string>{"mic", "mic"}));
    EXPECT_TRUE(saysSomewhere(status, QStringLiteral("Listening fell behind")));
    const auto kept = HistoryFile::load(f.data);
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0].interruption, RunInterruption::FellBehind);
    const std::string first =
        testing::readBytes(f.data + "timing/" + RunStart::local(1797500000).text() + ".csv");
    EXPECT_TRUE(first.ends_with("# listening fell behind the recording: nothing after this was "
                                "timed\n"))
        << first;
    EXPECT_EQ(kept[1].interruption, RunInterruption::None);
}

TEST(TimingController, WithListenOffNothingIsRecordedNorWritten) {
    Fixture f("listen=0\n");
    QSignalSpy listening(f.controller.get(), &TimingController::listeningChanged);
    f.play(4, {10.0, 10.0, 10.0, 10.0});
    EXPECT_TRUE(f.capture.starts.empty());
    EXPECT_EQ(listening.size(), 0);
    // The exact listing shows that neither a history file nor a folder for runs was made.
    EXPECT_EQ(f.folder.listing(), "timing.ini");
    // The click went to the device untouched.
    EXPECT_EQ(f.device.writes().size(), 4u);
}

TEST(TimingController, AnInputThatRefusesSaysSoOnceAndTheClickPlaysOn) {
    Fixture f("listen=1\n");
    f.capture.refuse = true;
    QSignalSpy status(f.controller.get(), &TimingController::status);
    f.play(12, std::vector<double>(12, 10.0));
    // Twelve beats but one message: the refusal must not be repeated with each beat.
    ASSERT_EQ(status.size(), 1);
    EXPECT_EQ(status[0][0].toString(), QStringLiteral("Cannot listen: Access denied."));
    EXPECT_EQ(f.device.writes().size(), 12u);
    EXPECT_EQ(f.folder.listing(), "timing.ini");
}

TEST(TimingController, TheSettingsAreKeptInTheirFileAndTheInputsListedDefaultFirst) {
    Fixture f("listen=0\nmanual_offset_ms=2.5\n");
    QSignalSpy inputs(f.controller.get(), &TimingController::inputsChanged);
    QSignalSpy latency(f.controller.get(), &TimingController::latency);
    ASSERT_TRUE(inputs.wait(1000));
    const auto listed = inputs[0][0].value<QList<TimingInput>>();
    ASSERT_EQ(listed.size(), 2);
    EXPECT_EQ(listed[0].name, QStringLiteral("mic"));
    EXPECT_EQ(inputs[0][1].toString(), QStringLiteral("mic"));

    f.controller->setListen(true);
    f.controller->chooseInput(QStringLiteral("out.monitor"));
    // Far out of range, and kept as 1000.00, as the file and the latency line below both show.
    f.controller->setManualOffset(1e9);
    // Read without running the event loop first, so each change has to be on disk when its setter
    // returns.
    EXPECT_EQ(testing::readBytes(f.data + "timing.ini"),
              "listen=1\ninput=out.monitor\ncalibration_ms=none\nmanual_offset_ms=1000.00\n");
    EXPECT_EQ(inputs.back()[1].toString(), QStringLiteral("out.monitor"));
    EXPECT_TRUE(latency.back()[0].toString().contains(QStringLiteral("offset 1000.00 ms")));
}

TEST(TimingController, CalibrationFindsTheClickInTheInputAndKeepsTheRoundTrip) {
    Fixture f("listen=0\n");
    QSignalSpy calibrating(f.controller.get(), &TimingController::calibrating);
    QSignalSpy listening(f.controller.get(), &TimingController::listeningChanged);
    // Stays true once play was asked for, even if a request to stop follows.
    bool asked = false;
    // Not playing: calibrating would start the click; here the test plays it.
    f.controller->calibrate();
    EXPECT_TRUE(f.capture.starts.empty()) << "no playClick given: nothing to start";
    ASSERT_EQ(calibrating.size(), 0);
    // Destroyed before the next one is made. In a plain assignment the new controller would set
    // its handlers on the capture first, and the old one would then clear them.
    f.controller.reset();
    f.controller = std::make_unique<TimingController>(TimingController::Deps{
        .beats = f.beats,
        .capture = &f.capture,
        .dataFolder = f.data,
        .playClick = [&asked](bool play) { asked = play || asked; },
    });
    // The first spy watched the controller that is gone, so the new one needs its own.
    QSignalSpy calibrating2(f.controller.get(), &TimingController::calibrating);
    f.controller->calibrate();
    EXPECT_TRUE(asked);
    // Offsets of 0 mean no hits, so the only sound besides the noise is the click, 23.4 ms late,
    // and that delay is what calibration must find.
    f.play(16, std::vector<double>(16, 0.0), 23.4);
    ASSERT_EQ(calibrating2.size(), 2);
    EXPECT_TRUE(calibrating2[0][0].toBool());
    EXPECT_FALSE(calibrating2[1][0].toBool());
    const TimingSettings kept = TimingSettingsFile::load(f.data);
    ASSERT_TRUE(kept.calibrationMs.has_value());
    // 0.1 ms is about 4 samples, ten times closer than the tolerance for hits.
    EXPECT_NEAR(*kept.calibrationMs, 23.4, 0.1);
    EXPECT_FALSE(kept.listen);
    // A calibration keeps no run.
    EXPECT_FALSE(std::filesystem::exists(f.folder.path() / "timing"));
}

} // namespace
} // namespace orvalin
