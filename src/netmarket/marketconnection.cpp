// SPDX-License-Identifier: GPL-3.0-or-later
#include "netmarket/marketconnection.h"

#include <QTcpSocket>

TMarketConnection::TMarketConnection(QTcpSocket* socket, QObject* parent)
    : QObject(parent), Socket(socket) {
    // Reparenting makes the socket a child, so it is deleted together with this connection object.
    Socket->setParent(this);
}

bool TMarketConnection::IsConnected() const {
    // A relayed connection counts as connected although its socket never connects.
    return Relay || Socket->state() == QAbstractSocket::ConnectedState;
}

void TMarketConnection::Send(const QByteArray& message) {
    if (Relay) {
        Relay(message);
    } else if (IsConnected()) {
        Socket->write(message);
    }
}

void TMarketConnection::Close() {
    Relay = nullptr;
    // Removes every signal connection from the socket, the client's read and error handlers
    // included, before the one link to deleteLater is made.
    Socket->disconnect();
    connect(Socket, &QAbstractSocket::disconnected, this, &QObject::deleteLater);
    Socket->flush();
    Socket->disconnectFromHost();
    // When the socket is already unconnected, no disconnected signal will come, so the object
    // frees itself here instead.
    if (Socket->state() == QAbstractSocket::UnconnectedState) {
        deleteLater();
    }
}
