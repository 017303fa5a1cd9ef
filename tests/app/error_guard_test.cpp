// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/run_guarded.h"

#include <QApplication>
#include <QEventLoop>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace orvalin {
namespace {

/// A handler that throws halfway through its first run and completes every later one.
struct FailingOnceHandler {
    int started = 0;
    int completed = 0;
    void run() {
        ++started;
        if (started == 1)
            throw std::runtime_error("a handler failed");
        ++completed;
    }
};

/// A window whose mouse press and key press handlers are the failing handler.
class FailingWidget : public QWidget {
  public:
    explicit FailingWidget(FailingOnceHandler& handler) : handler_(handler) {
        setFocusPolicy(Qt::StrongFocus);
        resize(120, 80);
    }

  protected:
    void mousePressEvent(QMouseEvent* /*event*/) override { handler_.run(); }
    void keyPressEvent(QKeyEvent* /*event*/) override { handler_.run(); }

  private:
    FailingOnceHandler& handler_;
};

enum class Source { MousePress, KeyPress, TimerTick };

struct GuardCase {
    const char* name;
    Source source;
    /// Qt's widget library is built without exception support: an exception thrown from a mouse
    /// or key handler unwinds through QApplication::notify without running the destructors of
    /// what it holds there (a copy of the mouse event, a guarded pointer to the widget), and
    /// what they own is never freed. That leak is Qt's, so a sanitized build's leak checker
    /// looks away from what such a case allocates; the timer case, whose unwinding Qt's core
    /// library does handle, still checks the guard's own path for leaks.
    bool qtLeaksWhenUnwound;
};

// The event loop delivers the failing event, then the same event once more, then a later event
// that ends the loop: the guard must let all of them through and show nothing.
TEST(ErrorGuard, AnExceptionEndsOnlyTheHandlerAndTheEventLoopGoesOn) {
    const GuardCase cases[] = {
        {"mouse press on a widget", Source::MousePress, true},
        {"key press", Source::KeyPress, true},
        {"timer tick", Source::TimerTick, false},
    };
    for (const GuardCase& c : cases) {
        SCOPED_TRACE(c.name);
#if defined(__SANITIZE_ADDRESS__)
        std::optional<__lsan::ScopedDisabler> qtLeaks;
        if (c.qtLeaksWhenUnwound)
            qtLeaks.emplace();
#endif
        FailingOnceHandler handler;
        FailingWidget widget(handler);
        widget.show();
        widget.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&widget));

        QTimer ticker; // a window timer ticking every 5 ms
        ticker.setInterval(5);
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            if (handler.started == 1)
                ticker.stop(); // the second tick is the last
            handler.run();
        });
        auto deliver = [&] {
            switch (c.source) {
            case Source::MousePress:
                QTest::mouseClick(&widget, Qt::LeftButton, {}, QPoint(20, 20));
                break;
            case Source::KeyPress:
                QTest::keyClick(&widget, Qt::Key_A);
                break;
            case Source::TimerTick:
                if (!ticker.isActive() && handler.started == 0)
                    ticker.start();
                break;
            }
        };

        QEventLoop loop;
        bool laterEventHandled = false;
        QTimer::singleShot(0, deliver);
        QTimer::singleShot(40, deliver);
        QTimer::singleShot(80, [&] {
            laterEventHandled = true;
            loop.exit(0);
        });
        QTimer::singleShot(5000, [&] { loop.exit(1); });
        EXPECT_EQ(loop.exec(), 0);

        EXPECT_EQ(handler.started, 2);
        EXPECT_EQ(handler.completed, 1) << "the failed run went on past its error";
        EXPECT_TRUE(laterEventHandled);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "an error was reported";
    }
}

/// A window in the manner of the program's windows: its creation and destruction steps are
/// methods the owner runs, and what they did before failing stays done.
class StepWindow : public QWidget {
  public:
    StepWindow(std::vector<std::string>& log, std::string name, bool fails)
        : log_(log), name_(std::move(name)), fails_(fails) {}

    void FormCreate() { step("created"); }
    void FormDestroy() { step("saved"); }

  private:
    void step(const std::string& what) {
        log_.push_back(name_ + " begins");
        if (fails_)
            throw std::runtime_error(name_ + " failed");
        log_.push_back(name_ + " " + what);
    }

    std::vector<std::string>& log_;
    std::string name_;
    bool fails_;
};

TEST(ErrorGuard, AFailingCreationOrDestructionStepEndsOnlyThatStep) {
    std::vector<std::string> log;
    StepWindow first(log, "first", false);
    StepWindow failing(log, "failing", true);
    StepWindow last(log, "last", false);

    for (StepWindow* window : {&first, &failing, &last})
        runGuarded("creating a window", [&] { window->FormCreate(); });
    EXPECT_EQ(log, (std::vector<std::string>{"first begins", "first created", "failing begins",
                                             "last begins", "last created"}));

    // Shutdown runs the steps in reverse, and the failing window still exists to run its own.
    log.clear();
    for (StepWindow* window : {&last, &failing, &first})
        runGuarded("saving a window", [&] { window->FormDestroy(); });
    EXPECT_EQ(log, (std::vector<std::string>{"last begins", "last saved", "failing begins",
                                             "first begins", "first saved"}));
}

} // namespace
} // namespace orvalin
