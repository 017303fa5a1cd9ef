// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/orvalin_app.h"
#include "base/clock.h"
#include "engine/beat_report_out.h"
#include "engine/fake_audio_out.h"
#include "engine/fake_tone_player.h"
#include "panel/main_panel/main_panel.h"
#include "tests/tutor/core/fake_speech_engine.h"
#include "tutor/window/tutor_window.h"
#include "widgets/mode_switch.h"

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <string>

namespace orvalin::testing {

// Points of the main panel's controls, in panel pixels.
inline constexpr QPoint kHelpButton{202, 47};
inline constexpr QPoint kOffButton{338, 23};
inline constexpr QPoint kTutorSwitchSettings{311, 155}; // right third of the tutor switch
inline constexpr QPoint kTrainerSliderPosition{330, 181};

/// The whole program, OrvalinApp, over a fake output device, tone player and speech engine,
/// with its application-data folder in a temporary folder (and the current folder in another,
/// so a file written without a data folder shows up too).
/// The bytes of `file`; empty when it cannot be read.
inline std::string contentOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class AppShellTest : public ::testing::Test {
  protected:
    AppShellTest() : previousCurrent_(QDir::currentPath()) {
        QDir::setCurrent(workingFolder_.path());
    }
    ~AppShellTest() override {
        app_.reset();
        QDir::setCurrent(previousCurrent_);
    }

    /// `listening`: the panel writes through a beat report, so the program listens (with no
    /// input to record).
    void start(bool listening = false) {
        TutorWindowSetup setup;
        setup.speech = &speech_;
        setup.randomSeed = 1;
        app_ = std::make_unique<OrvalinApp>(
            listening ? OrvalinApp::Devices{beats_, tone_, clock_, &beats_}
                      : OrvalinApp::Devices{audio_, tone_, clock_},
            std::move(setup), AppDataEnvironment{appData_.path().toStdString(), std::nullopt});
    }

    void startAndShow(bool listening = false) {
        start(listening);
        app_->showMainPanel();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&panel()));
    }

    TForm1& panel() { return app_->mainPanel(); }
    std::filesystem::path dataFolder() const {
        return std::filesystem::path(appData_.path().toStdString()) / "Orvalin";
    }
    std::filesystem::path workingFolder() const { return workingFolder_.path().toStdString(); }

    /// A left click on the main panel at `point`, on the control found there.
    void clickPanel(QPoint point) {
        QWidget* control = panel().childAt(point);
        ASSERT_NE(control, nullptr);
        QTest::mouseClick(control, Qt::LeftButton, {}, control->mapFrom(&panel(), point));
    }
    /// Presses the left button on `window`'s title band, moves by `travel` and releases.
    static void dragTitle(QWidget& window, QPoint travel) {
        const QPoint grip(60, 10); // the title band
        QTest::mousePress(&window, Qt::LeftButton, {}, grip);
        QMouseEvent move(QEvent::MouseMove, QPointF(grip + travel),
                         QPointF(window.mapToGlobal(grip + travel)), Qt::NoButton, Qt::LeftButton,
                         {});
        QApplication::sendEvent(&window, &move);
        QTest::mouseRelease(&window, Qt::LeftButton, {}, grip + travel);
    }
    int mode() { return panel().findChild<ModeSwitch*>(QStringLiteral("VrSwitch1"))->offset(); }

    QTemporaryDir appData_;
    QTemporaryDir workingFolder_;
    QString previousCurrent_;
    FakeAudioOut audio_;
    BeatReportOut beats_{audio_, [] { return 0.0; }};
    FakeTonePlayer tone_;
    SteadyClock clock_;
    FakeSpeechEngine speech_;
    std::unique_ptr<OrvalinApp> app_;
};

} // namespace orvalin::testing
