#pragma once

#include "devserver/media/Peer.h"
#include "devserver/web/HttpListener.h"
#include "platform/device/Clock.h"

#include <map>
#include <memory>

namespace devserver {

/// A port that carries each peer in a run of HTTP requests: RTMPT.
class TunnelEntrance : public QObject
{
    Q_OBJECT

public:
    /// `admit` makes the peer for a new tunnel, or returns null to turn it away.
    TunnelEntrance(Clock &clock, quint16 port, std::function<Peer *()> admit);

    quint16 port() const { return m_listener.port(); }

private:
    struct Tunnel
    {
        QPointer<Peer> peer; ///< Null once it has closed.
        QByteArray outbox;
        std::unique_ptr<Timer> expiry;
    };

    WebResponse answer(const WebRequest &request);
    WebResponse open();
    void close(const QString &id);

    Clock &m_clock;
    std::function<Peer *()> m_admit;
    std::map<QString, Tunnel> m_tunnels;
    int m_lastId = 1000;
    HttpListener m_listener;
};

} // namespace devserver
