/*
 * Listens on two socket ports and two tunnel ports, and keeps a record of what clients do there.
 * An entrance calls admit for a new peer, whose signals then lead to onConnectRequested and
 * onMessage. Peers are children of the server, so the object tree itself is the list of
 * connections, and clients() filters it by state.
 */
#include "devserver/media/MediaServer.h"

using namespace Qt::StringLiterals;

namespace devserver {

MediaServer::MediaServer(Clock &clock, const PortNumbers &ports)
    : m_sockets{SocketEntrance(ports[0], [this] { return admit(Port::Rtmp); }),
                SocketEntrance(ports[1], [this] { return admit(Port::RtmpFallback); })}
    , m_tunnels{TunnelEntrance(clock, ports[2], [this] { return admit(Port::Rtmpt); }),
                TunnelEntrance(clock, ports[3], [this] { return admit(Port::RtmptFallback); })}
{
}

MediaServer::~MediaServer()
{
    // Before the entrances, whose closing sockets would otherwise wake them.
    qDeleteAll(findChildren<Peer *>());
}

quint16 MediaServer::number(Port port) const
{
    // The array follows the order of Port, whose values index it and m_behaviours alike.
    const PortNumbers numbers{m_sockets[0].port(), m_sockets[1].port(), m_tunnels[0].port(),
                              m_tunnels[1].port()};
    return numbers.at(qToUnderlying(port));
}

QString MediaServer::address(const QString &application, Port port) const
{
    // The comparison relies on both plain RTMP ports coming before the tunnelled ones in Port.
    return u"%1://127.0.0.1:%2/%3"_s.arg(port < Port::Rtmpt ? u"rtmp"_s : u"rtmpt"_s,
                                         QString::number(number(port)), application);
}

void MediaServer::setBehaviour(Port port, Behaviour behaviour)
{
    m_behaviours.at(qToUnderlying(port)) = behaviour;
}

void MediaServer::handOver(const QString &applicationPart, MediaServer &other)
{
    m_handedApplication = applicationPart;
    m_otherServer = &other;
}

void MediaServer::onCall(const QString &name, const CallHandler &handler)
{
    m_handlers.insert(name, handler);
}

void MediaServer::callAll(const QString &name, const Value::List &arguments) const
{
    for (Peer *client : clients()) {
        client->call(name, arguments);
    }
}

void MediaServer::dropConnections()
{
    // findChildren returns a list of its own, and close() deletes a peer only later, so the loop
    // is not disturbed.
    for (Peer *peer : findChildren<Peer *>()) {
        peer->close();
    }
}

QList<Peer *> MediaServer::clients() const
{
    QList<Peer *> peers = findChildren<Peer *>();
    peers.removeIf([](const Peer *peer) { return !peer->isAccepted(); });
    return peers;
}

QList<Value::List> MediaServer::calls(const QString &name) const
{
    QList<Value::List> arguments;
    for (const RtmpCommand &call : m_calls) {
        if (call.name == name) {
            arguments.append(call.arguments);
        }
    }
    return arguments;
}

QStringList MediaServer::callNames() const
{
    QStringList names;
    for (const RtmpCommand &call : m_calls) {
        names.append(call.name);
    }
    return names;
}

Peer *MediaServer::admit(Port port)
{
    // Noted before the behaviour is looked up, so that refused attempts count too.
    m_attempts.append(port);
    const Behaviour behaviour = m_behaviours.at(qToUnderlying(port));
    if (behaviour == Behaviour::Refuse) {
        return nullptr;
    }
    auto *peer = new Peer(this);
    if (behaviour == Behaviour::Stall) {
        peer->stall();
    }
    attend(*peer, port);
    return peer;
}

void MediaServer::attend(Peer &peer, Port port)
{
    connect(&peer, &Peer::connectRequested, this, [this, &peer, port] { onConnectRequested(peer, port); });
    connect(&peer, &Peer::received, this,
            [this, &peer](const RtmpMessage &message) { onMessage(peer, message); });
}

void MediaServer::onConnectRequested(Peer &peer, Port port)
{
    // The application is known only once the connect command has arrived, so the peer changes
    // hands here and not in admit. Dropping this server's connections keeps later messages from
    // being recorded twice; the carrier's connections stay. The new parent makes the peer show up
    // in the other server's clients(), and the pending connect is then played to that server.
    if (m_otherServer && peer.application().contains(m_handedApplication)) {
        peer.disconnect(this);
        peer.setParent(m_otherServer);
        m_otherServer->attend(peer, port);
        m_otherServer->onConnectRequested(peer, port);
        return;
    }
    m_connects.append({port, peer.address(), peer.connectArguments()});
    // A fixed code wins over the gatekeeper. With neither set, the expression yields the empty
    // m_rejectionCode, and the client is let in.
    if (const auto code = m_rejectionCode || !m_gatekeeper ? m_rejectionCode : m_gatekeeper(peer)) {
        peer.reject(Value::Record{{"code", *code}});
        return;
    }
    peer.accept();
    // Comes after accept(), so listeners find the peer accepted, with its connect result already
    // sent.
    emit clientAccepted(peer);
}

void MediaServer::onMessage(Peer &peer, const RtmpMessage &message)
{
    if (const auto call = RtmpCommand::decode(message)) {
        // Recorded before the handler runs, so a handler that looks at calls() finds its own call
        // there.
        m_calls.append(*call);
        // A name without a handler gives an empty function, which tests false. The handler is held
        // as a copy, so it may replace itself through onCall while it runs.
        if (const CallHandler handler = m_handlers.value(call->name)) {
            handler(peer, call->arguments);
        }
    }
}

} // namespace devserver
