// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/command_line.h"
#include "app/guarded_application.h"
#include "app/mpris/mpris_service.h"
#include "app/mpris/panel_player.h"
#include "app/orvalin_app.h"
#include "app/qt_platform_choice.h"
#include "app/termination_signals.h"
#include "engine/beat_report_out.h"
#include "engine/fallback_audio_stream.h"
#include "engine/portaudio/portaudio_module.h"
#include "engine/pulse/pulse_capture.h"
#include "engine/pulse/pulse_stream.h"
#include "engine/qt/qt_audio_output.h"
#include "panel/main_panel/main_panel.h"
#include "tutor/speech/module_speech_engine.h"
#include "tutor/window/tutor_window.h"

#include <QSessionManager>
#include <QTimer>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>

namespace {

QStringList argumentsOf(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

} // namespace

int main(int argc, char* argv[]) {
    // The command line is answered before Qt starts, so --help, --version and a wrong option
    // need no display, open no window and leave the data folder alone.
    if (auto code = orvalin::answerCommandLine(argumentsOf(argc, argv)))
        return *code;
    orvalin::chooseQtPlatform();
    orvalin::GuardedApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("orvalin"));
    QApplication::setApplicationDisplayName(QStringLiteral("Orvalin"));
    QGuiApplication::setDesktopFileName(QStringLiteral(ORVALIN_APP_ID));
    // The program ends only through the main panel's Off button, never because a window
    // closed.
    QApplication::setQuitOnLastWindowClosed(false);

    // The desktop's sound server where one answers; PortAudio, with its probe of every sound
    // device, only where none does. PortAudio is a module, loaded only then.
    auto pulse = std::make_unique<orvalin::PulseStream>();
    // Listening records on the click's own connection to the sound server.
    orvalin::PulseCapture capture(*pulse);
    const orvalin::PulseStream* pulseClock = pulse.get();
    orvalin::QtAudioOutput audio(std::make_unique<orvalin::FallbackAudioStream>(
        std::move(pulse), [] { return orvalin::loadPortAudioStream(); }));
    orvalin::BeatReportOut beats(
        audio.audioOut(), [&audio] { return audio.device().deliveredEndDacTime(); },
        [pulseClock] { return pulseClock->now(); });
    orvalin::SteadyClock clock;
    orvalin::ModuleSpeechEngine speech; // espeak-ng, loaded on the tutor's first use

    orvalin::TutorWindowSetup tutorSetup;
    tutorSetup.speech = &speech;
    orvalin::OrvalinApp app({.audio = beats,
                             .tone = audio.tonePlayer(),
                             .clock = clock,
                             .beats = &beats,
                             .capture = &capture},
                            std::move(tutorSetup));

    // A termination signal or the end of the desktop session ends the program the way its Off
    // button does, so that the messages and settings are saved.
    auto endLikeOffButton = [&app] { app.mainPanel().suiImageButton12Click(); };
    orvalin::TerminationSignals terminationSignals(endLikeOffButton);
    QObject::connect(&application, &QGuiApplication::commitDataRequest, &app,
                     [&app](QSessionManager&) { app.saveAtExit(); });

    // Media keys, pedals and the desktop's player controls reach the panel over the session
    // bus. Without it, or when another instance has the name, the program runs as before.
    // Joining the bus takes round trips to the bus daemon, which the panel's first picture
    // does not wait for: they happen once the event loop runs.
    orvalin::PanelPlayer player(app.mainPanel(), &app.setlist());
    std::unique_ptr<orvalin::MprisService> mpris;
    QTimer::singleShot(0, &app, [&player, &mpris] {
        mpris = std::make_unique<orvalin::MprisService>(player, QDBusConnection::sessionBus());
        if (const QString problem = mpris->start(); !problem.isEmpty())
            std::fprintf(stderr, "orvalin: %s\n", problem.toLocal8Bit().constData());
    });

    // The end-to-end tests shorten the session timer's minute to this many samples, so that
    // a timer runs out within seconds along the real path.
    if (const char* minute = std::getenv("ORVALIN_TEST_TIMER_MINUTE")) {
        std::int64_t samples = 0;
        const std::string_view text(minute);
        if (std::from_chars(text.data(), text.data() + text.size(), samples).ec == std::errc() &&
            samples > 0)
            app.mainPanel().setTimerMinute(samples);
    }

    app.showMainPanel();
    const int code = QApplication::exec();
    app.saveAtExit();
    return code;
}
