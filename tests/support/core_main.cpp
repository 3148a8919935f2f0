// SPDX-License-Identifier: GPL-3.0-or-later
// The entry of the test programs that need a core application and nothing of the screen: the
// merchants' timers, and sockets with the market server in the program's own event loop.
#include <QCoreApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
