// SPDX-License-Identifier: GPL-3.0-or-later
// marketd: the market server a class runs so that its games can trade with each other.
//   marketd [--port N] [--bind ADDRESS] | --version | --help
// It stops cleanly, exit status 0, on SIGTERM (as a service) or SIGINT (Ctrl-C).
#include "marketserver.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTextStream>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int signalPipe[2] = {-1, -1};

void OnSignal(int) {
    const char byte = 1;
    // Only async-signal-safe work here: the event loop picks the byte up and quits.
    [[maybe_unused]] const ssize_t n = ::write(signalPipe[1], &byte, 1);
}

} // namespace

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
    parser.addOption(portOption);
    parser.addOption(bindOption);
    parser.process(app);

    QTextStream out(stdout);
    QTextStream err(stderr);
    bool portOk = false;
    const uint port = parser.value(portOption).toUInt(&portOk);
    if (!portOk || port > 65535) {
        err << "marketd: ugyldig port: " << parser.value(portOption) << Qt::endl;
        return 2;
    }
    QHostAddress address(QHostAddress::Any);
    if (parser.isSet(bindOption) && !address.setAddress(parser.value(bindOption))) {
        err << "marketd: ugyldig adresse: " << parser.value(bindOption) << Qt::endl;
        return 2;
    }

    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) != 0) {
        err << "marketd: kan ikke sette opp signalhåndtering" << Qt::endl;
        return 1;
    }
    QSocketNotifier notifier(signalPipe[0], QSocketNotifier::Read);
    QObject::connect(&notifier, &QSocketNotifier::activated, &app, [&] {
        char byte = 0;
        [[maybe_unused]] const ssize_t n = ::read(signalPipe[0], &byte, 1);
        out << "stopping" << Qt::endl;
        QCoreApplication::quit();
    });
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    std::signal(SIGPIPE, SIG_IGN);

    TMarketServer server;
    server.OnLog = [&out](const QString& line) { out << line << Qt::endl; };
    if (!server.Listen(address, static_cast<quint16>(port))) {
        err << "marketd: kan ikke lytte på port " << port << ": " << server.ErrorString()
            << Qt::endl;
        return 1;
    }
    return QCoreApplication::exec();
}
