#include "app/guarded_application.h"
#include "app/orvalin_app.h"
#include "app/qt_platform_choice.h"
#include "app/termination_signals.h"
#include "engine/qt/qt_audio_output.h"
#include "panel/main_panel/main_panel.h"
#include "tutor/speech/espeak_speech_engine.h"
#include "tutor/window/tutor_window.h"

#include <QSessionManager>

int main(int argc, char* argv[]) {
    orvalin::chooseQtPlatform();
    orvalin::GuardedApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("orvalin"));
    QApplication::setApplicationDisplayName(QStringLiteral("Orvalin"));
    QGuiApplication::setDesktopFileName(QStringLiteral("orvalin"));
    // The program ends only through the main panel's Off button, never because a window
    // closed.
    QApplication::setQuitOnLastWindowClosed(false);

    orvalin::QtAudioOutput audio;
    orvalin::SteadyClock clock;
    orvalin::EspeakSpeechEngine speech;

    orvalin::TutorWindowSetup tutorSetup;
    tutorSetup.speech = &speech;
    orvalin::OrvalinApp app({audio.audioOut(), audio.tonePlayer(), clock}, std::move(tutorSetup));

    // A termination signal or the end of the desktop session ends the program the way its Off
    // button does, so that the messages and settings are saved.
    auto endLikeOffButton = [&app] { app.mainPanel().suiImageButton12Click(); };
    orvalin::TerminationSignals terminationSignals(endLikeOffButton);
    QObject::connect(&application, &QGuiApplication::commitDataRequest, &app,
                     [&app](QSessionManager&) { app.saveAtExit(); });

    app.showMainPanel();
    const int code = QApplication::exec();
    app.saveAtExit();
    return code;
}
