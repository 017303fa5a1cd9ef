// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/manual_window.h"
#include "app/termination_signals.h"
#include "app_fixture.h"
#include "folder_watch.h"
#include "panel/big_display/big_display.h"

#include <QTimer>
#include <algorithm>
#include <csignal>
#include <fstream>
#include <sstream>

namespace orvalin::testing {
namespace {

const std::vector<std::string> kSavedInOrder{"data.dat", "tsettings.ini", "msettings.ini",
                                             "practice.ini"};

/// Of the files finished in the data folder, the ones saved at exit, in order.
std::vector<std::string> savedFiles(FolderWatch& watch) {
    std::vector<std::string> names = watch.finished();
    std::erase_if(names, [](const std::string& name) {
        return std::find(kSavedInOrder.begin(), kSavedInOrder.end(), name) == kSavedInOrder.end();
    });
    return names;
}

class ShutdownTest : public AppShellTest {
  protected:
    /// Clicks the Off button from inside the event loop; returns the loop's exit code, or -1
    /// when the loop did not end.
    int clickOffInsideTheEventLoop() {
        QTimer::singleShot(0, [this] {
            // Already waiting when the button is clicked, so handled before the loop ends.
            QMetaObject::invokeMethod(
                qApp, [this] { waitingEventHandled_ = true; }, Qt::QueuedConnection);
            clickPanel(kOffButton);
        });
        QTimer rescue;
        rescue.setSingleShot(true);
        QObject::connect(&rescue, &QTimer::timeout, [] { QCoreApplication::exit(-1); });
        rescue.start(5000);
        return QApplication::exec();
    }

    bool waitingEventHandled_ = false;
};

TEST_F(ShutdownTest, TheOffButtonSwitchesOffHidesTheWindowsAndEndsTheEventLoop) {
    startAndShow();
    QTest::keyClick(&panel(), Qt::Key_Space);
    ASSERT_EQ(mode(), 1);
    ASSERT_TRUE(audio_.isOpen());
    app_->bigDisplay().show();
    app_->manual().show();

    EXPECT_EQ(clickOffInsideTheEventLoop(), 0);
    EXPECT_TRUE(waitingEventHandled_);

    EXPECT_EQ(mode(), 0);
    EXPECT_FALSE(audio_.isOpen()) << "the click goes on";
    EXPECT_FALSE(panel().isVisible());
    EXPECT_FALSE(app_->bigDisplay().isVisible());
    EXPECT_FALSE(app_->manual().isVisible());
    // The files are written after the loop, not by the button.
    EXPECT_FALSE(std::filesystem::exists(dataFolder() / "msettings.ini"));
    EXPECT_FALSE(std::filesystem::exists(dataFolder() / "tsettings.ini"));
}

TEST_F(ShutdownTest, TheExitSavesWriteTheTreeThenTheTutorThenThePanelSettings) {
    for (const bool tutorOpen : {false, true}) {
        SCOPED_TRACE(tutorOpen ? "tutor window open" : "tutor window hidden");
        std::filesystem::remove_all(dataFolder());
        startAndShow();
        if (tutorOpen) {
            clickPanel(kTutorSwitchSettings);
            ASSERT_TRUE(app_->tutor().isVisible());
        }
        QTest::keyClick(&panel(), Qt::Key_Up); // tempo 100 -> 101
        ASSERT_EQ(panel().state().tempo, 101);
        app_->tutor().tree().addCategory();
        const std::size_t topLevel = app_->tutor().tree().root().childCount();

        FolderWatch watch(dataFolder());
        ASSERT_EQ(clickOffInsideTheEventLoop(), 0);
        EXPECT_EQ(app_->tutor().isVisible(), tutorOpen) << "the tutor window stays as it was";
        app_->saveAtExit();
        EXPECT_EQ(savedFiles(watch), kSavedInOrder);

        app_.reset();
        EXPECT_TRUE(savedFiles(watch).empty()) << "saved twice";
        EXPECT_NE(contentOf(dataFolder() / "msettings.ini").find("vrcounter1.value=101\r\n"),
                  std::string::npos);

        // What was saved is what the next start finds.
        start();
        EXPECT_EQ(panel().state().tempo, 101);
        EXPECT_EQ(app_->tutor().tree().root().childCount(), topLevel);
        app_.reset();
    }
}

TEST_F(ShutdownTest, EverySaveWritesTheStateOfItsMomentAndAnEndThatFailedBlocksNoOther) {
    startAndShow();
    app_->saveAtExit(); // the desktop session's save request; the logout is then cancelled
    QTest::keyClick(&panel(), Qt::Key_Up); // tempo 100 -> 101
    app_->tutor().tree().addCategory();
    const std::size_t topLevel = app_->tutor().tree().root().childCount();

    app_->requestShutdown(); // its end is handled outside the event loop: the program goes on
    QCoreApplication::processEvents();
    QTimer::singleShot(0, [this] { app_->requestShutdown(); }); // a second termination signal
    QTimer rescue;
    rescue.setSingleShot(true);
    QObject::connect(&rescue, &QTimer::timeout, [] { QCoreApplication::exit(-1); });
    rescue.start(5000);
    ASSERT_EQ(QApplication::exec(), 0) << "the second request ends the program";
    app_->saveAtExit();

    EXPECT_NE(contentOf(dataFolder() / "msettings.ini").find("vrcounter1.value=101\r\n"),
              std::string::npos);
    app_.reset();
    start();
    EXPECT_EQ(app_->tutor().tree().root().childCount(), topLevel);
}

TEST(TerminationSignals, EachSignalCallsBackFromTheEventLoopAndTheProgramGoesOn) {
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        int calls = 0;
        TerminationSignals watcher([&calls] { ++calls; });
        ASSERT_EQ(::raise(signal), 0);
        EXPECT_EQ(calls, 0) << "the call must not run inside the signal handler";
        EXPECT_TRUE(QTest::qWaitFor([&calls] { return calls == 1; }, 2000));
        QTest::qWait(20);
        EXPECT_EQ(calls, 1);
    }
}

} // namespace
} // namespace orvalin::testing
