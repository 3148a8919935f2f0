// SPDX-License-Identifier: GPL-3.0-or-later
// The entry of the test programs that need a QApplication: widgets, timers, local event loops
// and message boxes. They run headless: CTest lists the tests without the tests' environment,
// so the platform and the sound device default to offscreen and dummy here. Qt's standard
// texts are in bokmål, as in the game.
#include "settings/translations.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    if (qEnvironmentVariableIsEmpty("SDL_AUDIODRIVER")) {
        qputenv("SDL_AUDIODRIVER", "dummy");
    }
    QApplication app(argc, argv);
    InstallTranslations();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
