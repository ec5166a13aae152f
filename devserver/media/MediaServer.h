#pragma once

#include "devserver/media/SocketEntrance.h"
#include "devserver/media/TunnelEntrance.h"

#include <array>

namespace devserver {

/// The four ports of the media server, the clients that have come in by them, and their calls.
class MediaServer : public QObject
{
    Q_OBJECT

public:
    /// In the order of the client's setting for the ports.
    enum class Port { Rtmp, RtmpFallback, Rtmpt, RtmptFallback };
    using PortNumbers = std::array<quint16, 4>;

    enum class Behaviour {
        Serve,
        Refuse, ///< Hangs up at once.
        Stall,  ///< Lets the client in and never says a word.
    };

    /// A connect command as it arrived, accepted or not.
    struct Connect
    {
        Port port;
        QString address;
        CallArguments arguments;
    };

    /// Returns the code to reject a client with, or nothing to let it in.
    using Gatekeeper = std::function<std::optional<int>(const Peer &)>;
    using CallHandler = std::function<void(Peer &, const CallArguments &)>;

    MediaServer(Clock &clock, const PortNumbers &ports);
    ~MediaServer() override;

    quint16 number(Port port) const;
    /// An address that a client can connect to.
    QString address(const QString &application = QStringLiteral("test"), Port port = Port::Rtmp) const;

    /// These hold for later attempts; connections that exist go on.
    void setBehaviour(Port port, Behaviour behaviour);
    void setBehaviour(Behaviour behaviour) { m_behaviours.fill(behaviour); }
    /// Rejects every later connect with the code; with nothing, ends that.
    void rejectWith(std::optional<int> code) { m_rejectionCode = code; }
    void setGatekeeper(Gatekeeper gatekeeper) { m_gatekeeper = std::move(gatekeeper); }
    /// Clients whose application contains the text become the other server's, though they come in here.
    void handOver(const QString &applicationPart, MediaServer &other);

    /// Replaces any handler of that client call.
    void onCall(const QString &name, const CallHandler &handler);
    void callAll(const QString &name, const Value::List &arguments = {}) const;
    void dropConnections();

    /// The accepted clients, oldest first.
    QList<Peer *> clients() const;
    /// The port of every attempt so far, refused and stalled ones too.
    const QList<Port> &attempts() const { return m_attempts; }
    const QList<Connect> &connects() const { return m_connects; }
    /// The arguments of every call of that name so far. Stream commands ("pause", "seek") count too.
    QList<Value::List> calls(const QString &name) const;
    QStringList callNames() const;

signals:
    void clientAccepted(devserver::Peer &client);

private:
    Peer *admit(Port port);
    void attend(Peer &peer, Port port);
    void onConnectRequested(Peer &peer, Port port);
    void onMessage(Peer &peer, const RtmpMessage &message);

    std::array<SocketEntrance, 2> m_sockets;
    std::array<TunnelEntrance, 2> m_tunnels;
    std::array<Behaviour, 4> m_behaviours{};
    std::optional<int> m_rejectionCode;
    Gatekeeper m_gatekeeper;
    QString m_handedApplication;
    QPointer<MediaServer> m_otherServer;
    QHash<QString, CallHandler> m_handlers;
    QList<Port> m_attempts;
    QList<Connect> m_connects;
    QList<RtmpCommand> m_calls;
};

} // namespace devserver
