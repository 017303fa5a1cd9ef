// SPDX-License-Identifier: GPL-3.0-or-later
#include "stand_in_windows.h"

#include <QFile>

namespace orvalin::testing {

// Builds small Qt object trees with the names, properties and starting values that the settings
// tests rely on. Each child gets the window as its parent, so releasing the returned pointer frees
// the whole tree.
StandInCounter::StandInCounter(QObject* window, const QString& name, uint value)
    : QObject(window), value_(value) {
    setObjectName(name);
}

StandInIndex::StandInIndex(QObject* window, const QString& name, int number)
    : QObject(window), number_(number) {
    setObjectName(name);
}

StandInLabel::StandInLabel(QObject* window, const QString& name, QString caption)
    : QObject(window), caption_(std::move(caption)) {
    setObjectName(name);
}

std::unique_ptr<QObject> makeStandInMainPanel() {
    auto window = std::make_unique<QObject>();
    window->setObjectName(QStringLiteral("Form1"));
    // Taken in order, so VrCounter1 gets 100 and VrCounter5 gets 5. The loop bound must match the
    // length of this list.
    const uint values[] = {100, 60, 120, 100, 5};
    for (int i = 0; i < 5; ++i) {
        new StandInCounter(window.get(), QStringLiteral("VrCounter%1").arg(i + 1), values[i]);
    }
    return window;
}

std::unique_ptr<QObject> makeStandInTutorWindow() {
    auto window = std::make_unique<QObject>();
    window->setObjectName(QStringLiteral("tutorform"));
    new StandInIndex(window.get(), QStringLiteral("suiComboBox2"), -1);
    new StandInIndex(window.get(), QStringLiteral("suiComboBox3"), 0);
    // The same class serves both kinds: itemIndex and value share one number, and the spin edit is
    // stored through value.
    new StandInIndex(window.get(), QStringLiteral("suiSpinEdit2"), 5);
    new StandInLabel(window.get(), QStringLiteral("Label21"), QStringLiteral("Label21"));
    new StandInLabel(window.get(), QStringLiteral("Label24"), QStringLiteral("Label24"));
    return window;
}

QByteArray goldenSettingsFile(const char* name) {
    QFile file(QStringLiteral(ORVALIN_SETTINGS_GOLDEN_DIR "/") + QString::fromUtf8(name));
    // A golden file that can't be opened gives an empty array, which then differs from any saved
    // text.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace orvalin::testing
