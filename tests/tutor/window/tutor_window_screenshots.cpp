// SPDX-License-Identifier: GPL-3.0-or-later
// Developer tool: grabs the tutor window at 1:1, with a long category name selected, once in
// the system's sans font and once in a wide font, as PNG files in the folder given as the
// first argument: tutor.png and tutor_wide.png.

#include "app/program_files.h"
#include "tests/tutor/core/fake_speech_engine.h"
#include "tutor/window/tutor_window.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

using namespace orvalin;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::tempPath());
    for (const bool wide : {false, true}) {
        if (wide) // the tutor's first font choices are missing on a plain Debian system
            QApplication::setFont(QFont(QStringLiteral("DejaVu Sans Mono")));
        QTemporaryDir home;
        testing::FakeSpeechEngine speech({"English (Great Britain)", "German"});
        ProgramFiles files(AppDataEnvironment{home.path().toStdString(), std::nullopt});
        files.loadMainPanelSettings(nullptr);
        TutorWindowSetup setup;
        setup.speech = &speech;
        setup.dataFolder = files.dataFolder();
        setup.dataFolderReady = files.ready();
        setup.prepareDataFolder = [&files] { files.prepareDataFolder(); };
        Ttutorform window(std::move(setup));
        window.Image5MouseUp(25);
        TreeNode& category = window.tree().root().child(1);
        window.tree().setCaption(category, "Warm-up routines for the left hand before breakfast");
        window.tree().selectAndFocus(&category);
        QApplication::processEvents();
        window.grab().save(
            out.filePath(wide ? QStringLiteral("tutor_wide.png") : QStringLiteral("tutor.png")));
    }
    return 0;
}
