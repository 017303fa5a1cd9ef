// SPDX-License-Identifier: GPL-3.0-or-later
// Developer tool: grabs the main panel in each mode (Off, Play, Trainer, Tone), in Play while
// the sound server is away, with the entry box open and with the keyboard's focus frame, and the
// context menu of its picture, as PNG files in the folder given as the first argument. Run it
// with QT_SCALE_FACTOR=2 for the pictures at twice the size.

#include "base/clock.h"
#include "engine/fake_audio_out.h"
#include "engine/fake_tone_player.h"
#include "panel/big_display/big_display.h"
#include "panel/main_panel/main_panel.h"
#include "widgets/mode_switch.h"

#include <QApplication>
#include <QDir>
#include <QTest>
#include <utility>

using namespace orvalin;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::tempPath());
    FakeAudioOut audio;
    FakeTonePlayer tone;
    SteadyClock clock;
    TForm3 display;
    TForm1 panel(MainPanelDeps{audio, tone, clock, display, {}, {}, {}});
    panel.show();

    auto* modeSwitch = panel.findChild<ModeSwitch*>(QStringLiteral("VrSwitch1"));
    const char* names[] = {"off", "play", "trainer", "tone"};
    for (int mode : {0, 1, 2, 3}) {
        modeSwitch->setOffset(mode);
        if (static_cast<ClickMode>(mode) == ClickMode::Play) {
            QTest::keyClick(&panel, Qt::Key_F4);
            audio.finish(2);
        }
        panel.grab().save(out.filePath(QStringLiteral("panel_%1.png").arg(names[mode])));
        // Play while the sound server is away: the mode kept, the beat indicators dark.
        if (static_cast<ClickMode>(mode) == ClickMode::Play) {
            audio.setAvailable(false);
            panel.grab().save(out.filePath(QStringLiteral("panel_play_waiting.png")));
            audio.setAvailable(true);
        }
    }
    modeSwitch->setOffset(static_cast<int>(ClickMode::Off));
    QTest::mouseClick(panel.childAt(60, 90), Qt::LeftButton, {}, QPoint(20, 10));
    panel.grab().save(out.filePath(QStringLiteral("panel_entry.png")));

    // The keyboard's focus frame on a small button, on the display glass and on the slider.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); // closes the entry box
    for (const auto& [item, name] :
         {std::pair{PanelItem::Meter, "meter"}, std::pair{PanelItem::Tempo, "tempo"},
          std::pair{PanelItem::ModePlay, "start"}}) {
        panel.setFocusedItem(item);
        panel.grab().save(out.filePath(QStringLiteral("panel_focus_%1.png").arg(name)));
    }
    panel.setFocusedItem(std::nullopt);

    QTest::mouseClick(panel.childAt(250, 25), Qt::RightButton, {}, QPoint(250, 25));
    QApplication::processEvents();
    panel.contextMenu()->grab().save(out.filePath(QStringLiteral("panel_menu.png")));
    return 0;
}
