// SPDX-License-Identifier: GPL-3.0-or-later
// Saves pictures of the about card, the manual window and the help window on its main topic,
// at 1:1, to look at them: /tmp/orvalin-about.png, /tmp/orvalin-manual.png,
// /tmp/orvalin-help.png, /tmp/orvalin-help-keyboard.png, /tmp/orvalin-help-setlist.png, for a
// damaged help file /tmp/orvalin-help-damaged.png, the practice window with a count-in counted
// aloud, a beat pattern in 4/4, the bar trainer and the session timer, /tmp/orvalin-practice.png
// and, at a device pixel ratio of 2, /tmp/orvalin-practice@2x.png, and the setlist window,
// /tmp/orvalin-setlist.png and /tmp/orvalin-setlist@2x.png, with a damaged file
// /tmp/orvalin-setlist-damaged.png.
#include "app/about_card.h"
#include "app/help/help_contexts.h"
#include "app/help/help_viewer.h"
#include "app/help/help_window.h"
#include "app/manual_window.h"
#include "app/practice/practice_window.h"
#include "app/setlist/setlist_controller.h"
#include "app/setlist/setlist_window.h"
#include "tutor/core/seed_files.h"

#include <QApplication>
#include <QFile>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTextDocument>
#include <cstdio>
#include <filesystem>

namespace {

// Builds each window with sample data, renders it to a PNG under /tmp and reports every picture on
// standard output. save() shows the window and grabs it as it is on screen, while saveAtTwice()
// renders the same widget again at double density, after save() has shown it. main() collects the
// results in one flag that becomes the exit code. The windows get their data straight from here,
// without the main panel.
bool save(QWidget& window, const char* file) {
    window.show();
    // show() only queues part of the work. Handling the pending events lets the layout and first
    // paint happen before the grab.
    QApplication::processEvents();
    const bool saved = window.grab().save(QString::fromLatin1(file));
    std::printf("%s %s\n", saved ? "wrote" : "could not write", file);
    return saved;
}

// The pixmap has twice the pixels in each direction, and the ratio of 2 keeps its logical size
// equal to the window's. A window of 300 by 200 gives a file of 600 by 400 pixels with finer text,
// not a larger layout.
bool saveAtTwice(QWidget& window, const char* file) {
    QPixmap picture(window.size() * 2);
    picture.setDevicePixelRatio(2);
    window.render(&picture);
    const bool saved = picture.save(QString::fromLatin1(file));
    std::printf("%s %s\n", saved ? "wrote" : "could not write", file);
    return saved;
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    bool ok = true;

    orvalin::AboutCard card(nullptr);
    // &= does not short-circuit as && would, so a failed picture is remembered and the later ones
    // are still made.
    ok &= save(card, "/tmp/orvalin-about.png");
    orvalin::ManualWindow manual;
    ok &= save(manual, "/tmp/orvalin-manual.png");
    orvalin::PracticeWindow practice;
    orvalin::PracticeSettings settings{.gapEnabled = true,
                                       .playBars = 2,
                                       .muteBars = 2,
                                       .randomPercent = 15,
                                       .countInBars = 1,
                                       .stepsEnabled = true,
                                       .stepAdd = 10,
                                       .stepBars = 1,
                                       .stepTarget = 160,
                                       .countInVoice = true,
                                       .timerMinutes = 30};
    // Index 3 holds the pattern for four beats. It shows in the picture only because setMeter(4)
    // below selects that meter.
    settings.patterns[3] = *orvalin::parseBeatPattern("ANMN", 4);
    practice.setSettings(settings);
    practice.setMeter(4);
    practice.showTimes(std::int64_t{754}, 4523);
    practice.showOwnSounds({.use = true, .accent = "Cowbell (studio take, long).flac", .click = ""},
                           QStringLiteral("Cowbell (studio take, long).flac is longer than 2 "
                                          "seconds: its first 2 seconds play, fading out."));
    ok &= save(practice, "/tmp/orvalin-practice.png");
    ok &= saveAtTwice(practice, "/tmp/orvalin-practice@2x.png");

    QTemporaryDir setlistFolder;
    orvalin::SetlistSettings entry;
    // currentSettings reads entry by reference, so each add() stores whatever the loop has just
    // put there. recall accepts everything, as there is no panel to set. The temporary folder is
    // declared first and so outlives the controller that uses it.
    orvalin::SetlistController setlist(orvalin::SetlistController::Deps{
        .dataFolder = setlistFolder.path().toStdString(),
        .currentSettings = [&] { return entry; },
        .recall = [](const orvalin::SetlistSettings&) { return true; },
    });
    const std::pair<const char*, int> songs[] = {
        {"Warm-up", 80}, {"Waltz in A", 96}, {"Reel", 150}, {"Slow air", 61}};
    for (const auto& [name, tempo] : songs) {
        entry.tempo = tempo;
        // The tempo picks the song: 96 is the waltz with 3 beats, and 150 the reel with 2 clicks a
        // beat. The others get 4 beats and 1 click.
        entry.meter = tempo == 96 ? 3 : 4;
        entry.tuplet = tempo == 150 ? 2 : 1;
        setlist.add(QString::fromLatin1(name));
    }
    setlist.recall(1);
    orvalin::SetlistWindow setlistWindow(setlist);
    // Rows count from 0, so this chooses the reel. It is not the recalled entry, and the picture
    // shows the two marks on different rows.
    setlistWindow.choose(2);
    ok &= save(setlistWindow, "/tmp/orvalin-setlist.png");
    ok &= saveAtTwice(setlistWindow, "/tmp/orvalin-setlist@2x.png");

    QTemporaryDir damagedFolder;
    {
        // The inner block closes the file, and so flushes it, before the controller below reads
        // it. The line has no section header in front of it, which makes the list unreadable.
        QFile file(damagedFolder.filePath(QStringLiteral("setlist.ini")));
        ok &= file.open(QIODevice::WriteOnly) && file.write("tempo=96\n") > 0;
    }
    orvalin::SetlistController damagedSetlist(orvalin::SetlistController::Deps{
        .dataFolder = damagedFolder.path().toStdString(),
        .currentSettings = [&] { return entry; },
        .recall = [](const orvalin::SetlistSettings&) { return true; },
    });
    orvalin::SetlistWindow damagedWindow(damagedSetlist);
    ok &= save(damagedWindow, "/tmp/orvalin-setlist-damaged.png");

    QTemporaryDir folder;
    orvalin::extractSeedFiles(folder.path().toStdString());
    orvalin::HelpViewer viewer;
    // The pictures below use the viewer's window directly, so a help file that cannot be shown
    // ends the program here.
    if (!viewer.showContext(folder.path().toStdString(), "Orvalin.chm", orvalin::kMainHelpContext))
        return 1;
    ok &= save(*viewer.window(), "/tmp/orvalin-help.png");
    viewer.window()->browser().setSource(QUrl(QStringLiteral("chm:/keyboard.html")));
    ok &= save(*viewer.window(), "/tmp/orvalin-help-keyboard.png");
    viewer.window()->browser().setSource(QUrl(QStringLiteral("chm:/setlist.html")));
    ok &= save(*viewer.window(), "/tmp/orvalin-help-setlist.png");

    // Cuts the extracted help file to its first 512 bytes. This has to come after the good
    // pictures, which still need the whole file.
    std::filesystem::resize_file(folder.path().toStdString() + "/orvalin.chm", 0x200);
    // A fresh viewer has to open the cut file itself, since the first one has already loaded the
    // whole one. Its result is not checked, because what counts is whether a window came up to
    // take a picture of.
    orvalin::HelpViewer damaged;
    damaged.showContext(folder.path().toStdString(), "Orvalin.chm", orvalin::kMainHelpContext);
    ok &= damaged.window() != nullptr && save(*damaged.window(), "/tmp/orvalin-help-damaged.png");
    return ok ? 0 : 1;
}
