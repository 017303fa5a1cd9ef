// SPDX-License-Identifier: GPL-3.0-or-later
// Developer tool: the timing window as first opened, and filled with a realistic run and a
// history of twenty runs, at 1:1 and at a device pixel ratio of 2, as PNG files in the folder
// given as the first argument (the temporary folder when none is).

#include "sample_run.h"
#include "timing/core/timing_figures.h"
#include "timing/window/live_needle.h"
#include "timing/window/timing_window.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <cstdio>

using namespace orvalin;

namespace {

bool save(QWidget& window, const QDir& out, const QString& name) {
    bool ok = true;
    for (int ratio : {1, 2}) {
        QPixmap picture(window.size() * ratio);
        picture.setDevicePixelRatio(ratio);
        window.render(&picture);
        const QString file = out.filePath(ratio == 1 ? name + QStringLiteral(".png")
                                                     : name + QStringLiteral("@2x.png"));
        const bool saved = picture.save(file);
        std::printf("%s %s\n", saved ? "wrote" : "could not write", qPrintable(file));
        ok &= saved;
    }
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::tempPath());
    bool ok = true;

    TimingWindow empty;
    empty.setInputs({{QStringLiteral("alsa_input.usb-mic"), QStringLiteral("USB Microphone")}},
                    QStringLiteral("alsa_input.usb-mic"));
    empty.showStatus(QStringLiteral("No input device"));
    empty.show();
    QApplication::processEvents();
    ok &= save(empty, out, QStringLiteral("orvalin-timing-empty"));

    TimingWindow window;
    window.setInputs({{QStringLiteral("alsa_input.pci-0000_00_1f.3.analog-stereo"),
                       QStringLiteral("Built-in Audio Analog Stereo")},
                      {QStringLiteral("alsa_input.usb-mic"), QStringLiteral("USB Microphone")}},
                     QStringLiteral("alsa_input.pci-0000_00_1f.3.analog-stereo"));
    window.setListen(true);
    window.showLatency(QStringLiteral("Latency: measured 23.4 ms"));
    const std::vector<TimedHit> hits = testing::sampleRun();
    for (std::size_t i = hits.size() - LiveNeedle::kShown; i < hits.size(); ++i)
        window.showHit(hits[i]);
    window.showRun(hits, runFigures(hits));
    window.showHistory(testing::sampleHistory());
    window.show();
    QApplication::processEvents();
    ok &= save(window, out, QStringLiteral("orvalin-timing"));

    window.showListening(true);
    window.showStatus(QStringLiteral("Nothing heard yet"));
    window.showLatency(QStringLiteral("Latency: server report 41.0 ms + manual offset 0.0 ms"));
    window.setCalibrating(true);
    QApplication::processEvents();
    ok &= save(window, out, QStringLiteral("orvalin-timing-listening"));

    // The chosen input was unplugged mid-run: shown missing, the run so far kept.
    TimingWindow lost;
    lost.setInputs({{QStringLiteral("alsa_input.pci-0000_00_1f.3.analog-stereo"),
                     QStringLiteral("Built-in Audio Analog Stereo")}},
                   QStringLiteral("alsa_input.usb-mic"));
    lost.setListen(true);
    lost.showStatus(
        QStringLiteral("Listening stopped: \"USB Microphone\" is gone (31 hits kept)."));
    lost.showLatency(QStringLiteral("Latency: the sound server's reports (the input hears the "
                                    "output 146.3 ms early), offset 0.00 ms; not calibrated."));
    lost.showRun(hits, runFigures(hits));
    lost.showHistory(testing::sampleHistory());
    lost.show();
    QApplication::processEvents();
    ok &= save(lost, out, QStringLiteral("orvalin-timing-input-lost"));

    // A bar of twelve: the table by beat takes two rows of positions.
    std::vector<TimedHit> twelve = hits;
    for (TimedHit& hit : twelve)
        hit.barPosition = static_cast<int>(hit.beat % 12) + 1;
    window.showRun(twelve, runFigures(twelve));
    QApplication::processEvents();
    ok &= save(window, out, QStringLiteral("orvalin-timing-twelve"));
    return ok ? 0 : 1;
}
