// SPDX-License-Identifier: GPL-3.0-or-later
// The entry of the test programs that look at real windows on an X screen with no window
// manager, the way a kiosk or a bare X session runs the game. Each program starts its own
// Xvfb on a display number the server picks itself (so programs run side by side), runs the
// xcb platform on it and stops the server at the end. The screen is 1280 × 1024 unless
// VALDRASK_XVFB_SCREEN names another size ("1920x1080").
#include <QApplication>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Starts Xvfb and returns its process id and display number, or pid -1.
std::pair<pid_t, std::string> StartXvfb() {
    int ready[2];
    if (pipe(ready) != 0) {
        return {-1, {}};
    }
    const pid_t pid = fork();
    if (pid == 0) {
        // The server goes with the test program, also when the program is killed.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        close(ready[0]);
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, STDOUT_FILENO);
        dup2(quiet, STDERR_FILENO);
        const std::string fd = std::to_string(ready[1]);
        const char* size = std::getenv("VALDRASK_XVFB_SCREEN");
        const std::string screen = std::string(size != nullptr ? size : "1280x1024") + "x24";
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(),
               "-nolisten", "tcp", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(ready[1]);
    // The server writes the number of its display once it accepts clients.
    std::string display;
    char c = 0;
    while (read(ready[0], &c, 1) == 1 && c != '\n') {
        display += c;
    }
    close(ready[0]);
    if (pid < 0 || display.empty()) {
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
        return {-1, {}};
    }
    return {pid, display};
}

} // namespace

// Under LeakSanitizer: the X platform connects to D-Bus (for accessibility and the desktop's
// settings), and libdbus keeps one buffer of that connection until the process ends.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests)) {
        return RUN_ALL_TESTS(); // listing the tests needs no screen
    }
    const auto [xvfb, display] = StartXvfb();
    if (xvfb < 0) {
        std::fprintf(stderr, "Xvfb could not be started (scripts/install-deps.sh installs it)\n");
        return 1;
    }
    qputenv("DISPLAY", QByteArray(":") + display.c_str());
    qputenv("QT_QPA_PLATFORM", "xcb");
    // A bare X session: no desktop whose platform theme would bring its own file dialogs.
    qunsetenv("QT_QPA_PLATFORMTHEME");
    qunsetenv("XDG_CURRENT_DESKTOP");
    qunsetenv("DESKTOP_SESSION");
    if (qEnvironmentVariableIsEmpty("SDL_AUDIODRIVER")) {
        qputenv("SDL_AUDIODRIVER", "dummy");
    }
    int result = 0;
    {
        QApplication app(argc, argv);
        result = RUN_ALL_TESTS();
    }
    kill(xvfb, SIGTERM);
    waitpid(xvfb, nullptr, 0);
    return result;
}
