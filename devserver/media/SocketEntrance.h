#pragma once

#include "devserver/media/Peer.h"

#include <QTcpServer>

namespace devserver {

/// A port that carries each peer on a TCP connection: plain RTMP.
class SocketEntrance : public QObject
{
    Q_OBJECT

public:
    /// `admit` makes the peer for a new connection, or returns null to turn it away.
    SocketEntrance(quint16 port, std::function<Peer *()> admit);

    quint16 port() const { return m_server.serverPort(); }

private:
    void accept();

    QTcpServer m_server;
    std::function<Peer *()> m_admit;
};

} // namespace devserver
