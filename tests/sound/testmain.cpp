// The sound tests need an application object: buffers refill on QTimer ticks, the player waits
// in a local event loop and may show its warning box.
#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    // Headless by default, also when CTest lists the tests without the test environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("SDL_AUDIODRIVER"))
        qputenv("SDL_AUDIODRIVER", "dummy");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
