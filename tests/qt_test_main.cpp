// SPDX-License-Identifier: GPL-3.0-or-later
// Runs a program's GoogleTest tests inside one QApplication, on the offscreen platform unless
// told otherwise: listing the tests at build time runs this too, where there is no display.
#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
