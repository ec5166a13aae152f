/*
 * Accepts TCP connections and ties each socket to a peer, bytes in and bytes out. Either side's
 * end brings about the other's.
 */
#include "devserver/media/SocketEntrance.h"

#include "devserver/Listen.h"

#include <QTcpSocket>

namespace devserver {

SocketEntrance::SocketEntrance(quint16 port, std::function<Peer *()> admit)
    : m_admit(std::move(admit))
{
    listen(m_server, port);
    connect(&m_server, &QTcpServer::newConnection, this, &SocketEntrance::accept);
}

void SocketEntrance::accept()
{
    // Several connections may be waiting by the time the slot runs, so it takes them all.
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        // Connected before admission, so that an aborted socket is deleted too.
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        Peer *peer = m_admit();
        if (!peer) {
            socket->abort();
            continue;
        }
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        connect(socket, &QTcpSocket::readyRead, peer, [socket, peer] { peer->receive(socket->readAll()); });
        connect(socket, &QTcpSocket::disconnected, peer, &Peer::close);
        connect(peer, &Peer::output, socket, [socket](const QByteArray &bytes) { socket->write(bytes); });
        // Unlike abort(), this lets bytes already written go out first, such as a rejection.
        connect(peer, &Peer::closed, socket, &QTcpSocket::disconnectFromHost);
    }
}

} // namespace devserver
