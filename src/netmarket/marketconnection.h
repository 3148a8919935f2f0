// SPDX-License-Identifier: GPL-3.0-or-later
// One TCP connection of the network market (to the server or to another game) with the
// framer that cuts its bytes into messages.
#pragma once

#include "netmarket/messageframer.h"

#include <QObject>
#include <cstdint>
#include <functional>

class QTcpSocket;

class TMarketConnection : public QObject {
    Q_OBJECT
  public:
    // Takes the socket over as a child.
    TMarketConnection(QTcpSocket* socket, QObject* parent);

    // Writes only on an established connection: anything sent before would overtake the
    // message that opens it.
    void Send(const QByteArray& message);
    bool IsConnected() const;
    // Stops every handler, lets what was written go out, then frees itself. A closed
    // connection is never used again; the caller forgets it.
    void Close();

    QTcpSocket* const Socket;
    TMessageFramer Framer;
    // The remote merchant this connection trades with; -1 until an invitation names it.
    std::int32_t PeerID = -1;
    // A fault is reported once per connection.
    bool Faulted = false;
    // Set when the partner is reached through the market server: Send hands each message to
    // it instead of the socket, which is then never connected.
    std::function<void(const QByteArray&)> Relay;
};
