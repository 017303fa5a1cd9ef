// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/fake_audio_out.h"
#include "engine/fake_tone_player.h"
#include "engine/sound_bank.h"
#include "panel/big_display/big_display.h"
#include "panel/core/click_mode.h"
#include "panel/main_panel/main_panel.h"
#include "tests/base/fake_clock.h"
#include "widgets/bitmap_image.h"
#include "widgets/counter.h"
#include "widgets/image_button.h"
#include "widgets/mode_switch.h"
#include "widgets/num_edit.h"

#include <QKeyEvent>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace orvalin::testing {

// Points inside the panel (window pixels) of its controls.
inline constexpr QPoint kUpper1{32, 160}; // upper half of the +-1 button
inline constexpr QPoint kLower1{32, 185}; // lower half of the +-1 button
inline constexpr QPoint kUpper5{75, 160};
inline constexpr QPoint kLower5{75, 185};
inline constexpr QPoint kUpper10{118, 160};
inline constexpr QPoint kLower10{118, 185};
inline constexpr QPoint kTap{165, 160};
inline constexpr QPoint kTapLower{165, 185};
inline constexpr QPoint kHalve{35, 132};
inline constexpr QPoint kDouble{68, 132};
// The volume control is 43 pixels wide and begins at x 122, so this point is 4 pixels in, on its
// left half, and kVolumeUp is 38 pixels in, on its right half.
inline constexpr QPoint kVolumeDown{126, 132};
inline constexpr QPoint kVolumeUp{160, 132};
// In the trainer mode the same spot is the trainer's Start, and kHelp opens the about card.
inline constexpr QPoint kSound{202, 118};
inline constexpr QPoint kMeter{202, 94};
inline constexpr QPoint kTuplet{202, 72};
inline constexpr QPoint kHelp{202, 47};
inline constexpr QPoint kVisual{263, 207};
inline constexpr QPoint kOff{338, 23};
inline constexpr QPoint kTempoCounter{60, 90};
// A spot on the panel's picture with no control over it: a click here commits an open entry box,
// and a drag moves the window.
inline constexpr QPoint kBackground{250, 25};
// The slider's top left corner; slide() adds a y measured from there.
inline constexpr int kSliderLeft = 320;
inline constexpr int kSliderTop = 161;

using Mode = ClickMode;

/// The main panel over a fake output device, a fake tone player and a fake clock, shown on the
/// offscreen platform. Helpers act as a user does: mouse buttons at panel pixels, keys.
class PanelTest : public ::testing::Test {
  protected:
    // The callbacks read the fixture's members when they are called, so a test can replace
    // systemMove_ or set accessibilityOn_ long after the panel was built.
    PanelTest()
        : panel_(MainPanelDeps{audio_,
                               tone_,
                               clock_,
                               display_,
                               [this] { ++helpRequests_; },
                               [this] { ++aboutShown_; },
                               [this] { ++shutdowns_; },
                               [this](QWidget& window) { return systemMove_(window); },
                               [this] { ++practiceShown_; },
                               [this] { ++timingShown_; },
                               {},
                               [this] { return accessibilityOn_; },
                               [this](QAccessibleEvent* e) {
                                   // Empty unless a test sets it, and calling an empty
                                   // std::function throws.
                                   if (accessibilityEvents_)
                                       accessibilityEvents_(e);
                               }}) {
        panel_.show();
        panel_.activateWindow();
        // Key events need an active window, so the wait comes before the focus is set. It is an
        // EXPECT because ASSERT cannot be used in a constructor.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&panel_));
        panel_.setFocus();
    }

    // --- mouse, at panel pixels ---
    QWidget* controlAt(QPoint p) { return panel_.childAt(p); }
    void press(QPoint p, Qt::MouseButton b = Qt::LeftButton) {
        // childAt() gives null where no child lies, so the point must be over a control or the
        // picture.
        QWidget* w = controlAt(p);
        QTest::mousePress(w, b, {}, w->mapFrom(&panel_, p));
        pressedWidget_ = w;
    }
    void release(QPoint p, Qt::MouseButton b = Qt::LeftButton) {
        // The release goes to the widget that took the press, as a real mouse grab would have it,
        // even if the press opened something else at this point, such as the entry box.
        QWidget* w = pressedWidget_ ? pressedWidget_ : controlAt(p);
        QTest::mouseRelease(w, b, {}, w->mapFrom(&panel_, p));
        pressedWidget_ = nullptr;
    }
    void click(QPoint p, Qt::MouseButton b = Qt::LeftButton) {
        press(p, b);
        release(p, b);
    }
    void slide(int y) { click({kSliderLeft + 10, kSliderTop + y}); }
    void setMode(Mode m) {
        // Indexed by the mode's value, each y lies inside that mode's stretch of the slider: 47
        // gives 0, 33 gives 1, 20 gives 2 and 6 gives 3.
        static constexpr int ys[] = {47, 33, 20, 6};
        slide(ys[static_cast<int>(m)]);
    }
    int mode() { return find<ModeSwitch>("VrSwitch1")->offset(); }

    // --- keys ---
    void keyDown(int key, Qt::KeyboardModifiers mods = {}, const QString& text = {},
                 bool autoRepeat = false) {
        QKeyEvent e(QEvent::KeyPress, key, mods, text, autoRepeat);
        // The receiver is looked up for each event, so when a press opens or closes the entry box,
        // the matching release may go to another widget. Some tests depend on this.
        QApplication::sendEvent(focused(), &e);
    }
    void keyUp(int key, Qt::KeyboardModifiers mods = {}, const QString& text = {},
               bool autoRepeat = false) {
        QKeyEvent e(QEvent::KeyRelease, key, mods, text, autoRepeat);
        QApplication::sendEvent(focused(), &e);
    }
    void tapKey(int key, const QString& text = {}) {
        keyDown(key, {}, text);
        keyUp(key, {}, text);
    }
    QWidget* focused() {
        QWidget* f = panel_.focusWidget();
        // The panel may still remember a hidden widget, such as a closed entry box, as its focus
        // widget; keys then go to the panel itself.
        return f && f->isVisible() ? f : &panel_;
    }
    void type(const QString& text) {
        // A digit's key code is its distance from Key_0, so 7 gives Key_7. Characters other than
        // digits and the minus sign would get a wrong code.
        for (QChar c : text)
            tapKey(c == u'-' ? Qt::Key_Minus : Qt::Key_0 + (c.unicode() - u'0'), QString(c));
    }

    // --- state ---
    template <typename T> T* find(const char* name) {
        T* w = panel_.findChild<T*>(QString::fromLatin1(name));
        // A miss is recorded but null is still returned, so code that allows for a missing child
        // calls findChild itself.
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    Counter* counter(int n) {
        return find<Counter>(QStringLiteral("VrCounter%1").arg(n).toLatin1().constData());
    }
    BitmapImage* image(const char* name) { return find<BitmapImage>(name); }
    QTimer* timer(const char* name) { return find<QTimer>(name); }
    // Emits the timer's signal by name without any waiting. This works on a stopped timer too, so
    // tests check isActive() separately.
    void tick(const char* timerName) { QMetaObject::invokeMethod(timer(timerName), "timeout"); }
    void setTempo(std::uint32_t t) { counter(1)->setValue(t); }
    int tempo() const { return panel_.state().tempo; }

    /// The written buffers as A (accent) and B (ordinary beat), by their bytes.
    std::string sequence() const {
        std::string s;
        for (const auto& w : audio_.writes())
            s += isAccent(w.bytes) ? 'A' : 'B';
        return s;
    }
    bool isAccent(const std::vector<std::uint8_t>& bytes) const {
        // Each sound set takes three entries and sets count from 1, so the accent is entry 1 for
        // set 1 and entry 4 for set 2. The set is read now, so buffers written before a change of
        // set would be judged by the wrong accent.
        const auto accent = soundBank()[(panel_.state().soundSet - 1) * 3 + 1].image.subspan(44);
        // The first 64 bytes decide, so a buffer must hold at least that many.
        return std::equal(bytes.begin(), bytes.begin() + 64, accent.begin());
    }

    FakeAudioOut audio_;
    FakeTonePlayer tone_;
    FakeClock clock_{std::chrono::seconds(1000)};
    TForm3 display_;
    int helpRequests_ = 0;
    int aboutShown_ = 0;
    int shutdowns_ = 0;
    int practiceShown_ = 0;
    int timingShown_ = 0;
    SystemMove systemMove_ = startWindowSystemMove; // a test may stand in for the window system
    bool accessibilityOn_ = false; // a test may stand in for a listening screen reader
    std::function<void(QAccessibleEvent*)> accessibilityEvents_; // ... and hear its notices
    // Declared after the fakes, the display and the callbacks' data, so that they exist before the
    // panel is built and outlive it when the fixture is destroyed.
    TForm1 panel_;
    QWidget* pressedWidget_ = nullptr;
};

} // namespace orvalin::testing
