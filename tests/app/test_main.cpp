// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/guarded_application.h"

#include <gtest/gtest.h>

// The program's own application object, so that the tests see its error guard at work.
int main(int argc, char** argv) {
    // Listing the tests before they run happens where there may be no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    orvalin::GuardedApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
