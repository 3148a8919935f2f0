// SPDX-License-Identifier: GPL-3.0-or-later
// marketd: the market server a class runs so that its games can trade with each other.
//   marketd [--port N] [--bind ADDRESS] [--max-clients N] [--console-port N]
//           [--console-bind ADDRESS] [--no-console] | --version | --help
// The teacher's console is a web page on its own port, on this machine only unless bound to
// another address; then it asks for the token in the link printed at start.
// It stops cleanly, exit status 0, on SIGTERM (as a service) or SIGINT (Ctrl-C).
#include "marketconsole.h"
#include "marketserver.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QHostInfo>
#include <QSocketNotifier>
#include <QTextStream>
#include <csignal>
#include <memory>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Both ends of a local socket pair: the signal handler writes to [1] and the event loop's notifier
// reads [0]; both are -1 until socketpair succeeds.
int signalPipe[2] = {-1, -1};

void OnSignal(int) {
    const char byte = 1;
    // Only async-signal-safe work here: the event loop picks the byte up and quits.
    [[maybe_unused]] const ssize_t n = ::write(signalPipe[1], &byte, 1);
}

} // namespace

// Parses and checks every option, exiting with status 2 on a bad value and 1 when a socket cannot
// be set up or bound. It then runs the market server, and unless --no-console the console, until a
// signal ends the event loop.
int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("marketd"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VALDRASK_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Markedsserver for Valdrask."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption portOption(QStringLiteral("port"),
                                        QStringLiteral("Porten serveren lytter på (5554)."),
                                        QStringLiteral("N"), QStringLiteral("5554"));
    const QCommandLineOption bindOption(QStringLiteral("bind"),
                                        QStringLiteral("Adressen serveren lytter på (alle)."),
                                        QStringLiteral("ADDRESS"));
    const QCommandLineOption maxClientsOption(
        QStringLiteral("max-clients"),
        QStringLiteral("Hvor mange spill som kan være koblet til samtidig (500: plass til "
                       "mange klasser)."),
        QStringLiteral("N"), QStringLiteral("500"));
    const QCommandLineOption consolePortOption(
        QStringLiteral("console-port"),
        QStringLiteral("Porten lærerens oversikt (nettsiden) lytter på (5580; 0 velger en ledig)."),
        QStringLiteral("N"), QStringLiteral("5580"));
    const QCommandLineOption consoleBindOption(
        QStringLiteral("console-bind"),
        QStringLiteral("Adressen oversikten lytter på (127.0.0.1: bare denne maskinen). En "
                       "annen adresse krever nøkkelen i lenken som skrives ut ved start."),
        QStringLiteral("ADDRESS"), QStringLiteral("127.0.0.1"));
    const QCommandLineOption noConsoleOption(QStringLiteral("no-console"),
                                             QStringLiteral("Uten lærerens oversikt."));
    parser.addOption(portOption);
    parser.addOption(bindOption);
    parser.addOption(maxClientsOption);
    parser.addOption(consolePortOption);
    parser.addOption(consoleBindOption);
    parser.addOption(noConsoleOption);
    // process handles --help and --version itself and exits on an unknown option before any check
    // below.
    parser.process(app);

    QTextStream out(stdout);
    QTextStream err(stderr);
    bool portOk = false;
    // toUInt fails on text and on negative numbers; 0 passes, so port 0 reaches Listen.
    const uint port = parser.value(portOption).toUInt(&portOk);
    if (!portOk || port > 65535) {
        err << "marketd: ugyldig port: " << parser.value(portOption) << Qt::endl;
        return 2;
    }
    // Every address unless --bind names one; a --bind value that does not parse as an address
    // stops the program.
    QHostAddress address(QHostAddress::Any);
    if (parser.isSet(bindOption) && !address.setAddress(parser.value(bindOption))) {
        err << "marketd: ugyldig adresse: " << parser.value(bindOption) << Qt::endl;
        return 2;
    }

    const uint consolePort = parser.value(consolePortOption).toUInt(&portOk);
    if (!portOk || consolePort > 65535) {
        err << "marketd: ugyldig port: " << parser.value(consolePortOption) << Qt::endl;
        return 2;
    }
    // The console's address always comes from its option, whose default is 127.0.0.1.
    QHostAddress consoleAddress;
    if (!consoleAddress.setAddress(parser.value(consoleBindOption))) {
        err << "marketd: ugyldig adresse: " << parser.value(consoleBindOption) << Qt::endl;
        return 2;
    }

    bool countOk = false;
    const uint maxClients = parser.value(maxClientsOption).toUInt(&countOk);
    // The range also keeps the later cast to int exact.
    if (!countOk || maxClients < 1 || maxClients > 100000) {
        err << "marketd: ugyldig antall spill (1 til 100000): " << parser.value(maxClientsOption)
            << Qt::endl;
        return 2;
    }

    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) != 0) {
        err << "marketd: kan ikke sette opp signalhåndtering" << Qt::endl;
        return 1;
    }
    // When a byte arrives, the slot reads it so the notifier does not fire again, then quits; exec
    // returns and main carries on to its cleanup.
    QSocketNotifier notifier(signalPipe[0], QSocketNotifier::Read);
    QObject::connect(&notifier, &QSocketNotifier::activated, &app, [&] {
        char byte = 0;
        [[maybe_unused]] const ssize_t n = ::read(signalPipe[0], &byte, 1);
        out << "stopping" << Qt::endl;
        QCoreApplication::quit();
    });
    // Handlers are installed only after socketpair has filled signalPipe, so a signal can never
    // write to -1.
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    // Writing to a socket whose peer has gone then fails with an error instead of ending the
    // process.
    std::signal(SIGPIPE, SIG_IGN);

    TMarketServer::TLimits limits;
    limits.maxClients = static_cast<int>(maxClients);
    TMarketServer server(limits);
    // Server log lines go to stdout, one per line.
    server.OnLog = [&out](const QString& line) { out << line << Qt::endl; };
    if (!server.Listen(address, static_cast<quint16>(port))) {
        err << "marketd: kan ikke lytte på port " << port << ": " << server.ErrorString()
            << Qt::endl;
        return 1;
    }
    std::unique_ptr<TMarketConsole> console;
    if (!parser.isSet(noConsoleOption)) {
        console = std::make_unique<TMarketConsole>(server);
        // A console that cannot bind ends the whole program, even though the market server is
        // already listening.
        if (!console->Listen(consoleAddress, static_cast<quint16>(consolePort))) {
            err << "marketd: kan ikke lytte på konsollporten " << consolePort << Qt::endl;
            return 1;
        }
        // The address a teacher's browser can reach: the one bound, or this machine's own
        // name when bound to every address.
        QString host = consoleAddress.toString();
        // E.g. bound to :: the link names this machine's host name; bound to ::1 it becomes [::1],
        // as an IPv6 literal must be written in a URL.
        if (consoleAddress == QHostAddress::Any || consoleAddress == QHostAddress::AnyIPv4 ||
            consoleAddress == QHostAddress::AnyIPv6) {
            host = QHostInfo::localHostName();
        } else if (consoleAddress.protocol() == QAbstractSocket::IPv6Protocol) {
            host = QLatin1Char('[') + host + QLatin1Char(']');
        }
        out << "console: " << console->Link(host) << Qt::endl;
    }
    const int status = QCoreApplication::exec();
    // The console goes first, while the server it refers to still exists.
    console.reset();
    return status;
}
