// SPDX-License-Identifier: GPL-3.0-or-later
// marketd's handling of what games send. The input is a list of steps: a kind byte, a
// length byte and that many bytes. An even kind opens a connection from one of three
// addresses (kind / 2 % 3) and sends it the bytes; an odd kind sends the bytes on an open
// connection (kind / 2 modulo their number). No socket is ever connected; what the server
// writes to each is kept.
//
// The market stays within its limits, no log line carries a control character, and every
// game hears only whole messages the game understands, with names as a login allows them:
// the extension's messages only after it asked for them.
#include "marketserver.h"
#include "netmarket/messageframer.h"
#include "scratch.h"

#include <QCoreApplication>
#include <QTcpSocket>
#include <algorithm>
#include <iterator>
#include <vector>

namespace {

// A socket that keeps what is written to it.
class TRecordingSocket : public QTcpSocket {
  public:
    TRecordingSocket() { QIODevice::open(QIODevice::ReadWrite | QIODevice::Unbuffered); }
    QByteArray Written;

  protected:
    qint64 writeData(const char* data, qint64 size) override {
        Written.append(data, size);
        return size;
    }
};

void Check(bool condition) {
    if (!condition) {
        __builtin_trap();
    }
}

bool HasControl(const QByteArray& bytes) {
    return std::any_of(bytes.begin(), bytes.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7F;
    });
}

// The messages a game reads from what the server wrote to it.
void CheckHeard(const QByteArray& written) {
    TMessageFramer framer;
    framer.Append(written);
    QByteArray message;
    // The extension's messages only after the server's FEATURES, its answer to a game that
    // announced it.
    bool extended = false;
    static const QByteArray kExtension[] = {"LOGINREFUSED REASON ", "NOTICE TEXT ", "MARKET ",
                                            "RELAYED ID "};
    while (framer.Next(message)) {
        if (message.startsWith("FEATURES ")) {
            Check(!extended);
            extended = true;
        } else if (std::any_of(std::begin(kExtension), std::end(kExtension),
                               [&](const QByteArray& k) { return message.startsWith(k); })) {
            Check(extended);
        } else if (message.startsWith("ENTERED ID ")) {
            const qsizetype name = message.indexOf(" NAME ");
            Check(name > 0);
            const QByteArray text = message.mid(name + 6);
            Check(!text.trimmed().isEmpty() && text.size() <= 30 && !HasControl(text));
        } else {
            Check(message.startsWith("LOGINACCEPT ID ") || message.startsWith("LEFT ID "));
        }
    }
    Check(!framer.Overflowed());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static int argc = 1;
    static char name[] = "fuzz_marketd";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    static const QByteArray kAddresses[] = {"10.0.0.1", "10.0.0.2", "::1"};

    TMarketServer::TLimits limits;
    limits.maxClients = 6;
    limits.maxPerAddress = 4;
    std::vector<TRecordingSocket*> sockets;
    {
        TMarketServer server(limits);
        server.OnLog = [](const QString& line) {
            Check(std::none_of(line.begin(), line.end(), [](QChar c) {
                return c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() < 0xA0);
            }));
        };
        std::size_t at = 0;
        while (at + 2 <= size) {
            const std::uint8_t kind = data[at];
            const std::size_t length = std::min<std::size_t>(data[at + 1], size - at - 2);
            const QByteArray bytes = Bytes(data + at + 2, length);
            at += 2 + length;
            QTcpSocket* socket = nullptr;
            if (kind % 2 == 0) {
                auto* fresh = new TRecordingSocket;
                sockets.push_back(fresh);
                server.Admit(fresh, kAddresses[(kind / 2) % 3]);
                socket = fresh;
            } else if (!sockets.empty()) {
                socket = sockets[(kind / 2) % sockets.size()];
            }
            if (socket != nullptr) {
                server.Receive(socket, bytes);
            }
            Check(server.ClientCount() <= limits.maxClients);
            Check(server.LoggedInCount() <= server.ClientCount());
        }
        for (const TRecordingSocket* socket : sockets) {
            CheckHeard(socket->Written);
        }
    }
    // The server frees the sockets it still holds; those it closed wait for this.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
