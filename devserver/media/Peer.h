#pragma once

#include "platform/rtmp/CallTable.h"
#include "platform/rtmp/NetStatus.h"
#include "platform/rtmp/RtmpCommand.h"
#include "platform/rtmp/RtmpProtocol.h"

#include <QObject>

namespace devserver {

/// The server's end of one client's connection, whatever carries it. It deletes itself once closed.
class Peer : public QObject
{
    Q_OBJECT

public:
    explicit Peer(QObject *parent);

    /// The address that the client connected to, and the application in it.
    QString address() const { return m_connect.object["tcUrl"].toText(); }
    QString application() const { return m_connect.object["app"].toText(); }
    CallArguments connectArguments() const { return m_connect.arguments; }
    bool isAccepted() const { return m_state == State::Accepted; }
    AmfVersion encoding() const;

    void accept();
    /// Rejects the connect with the given "application" detail, and closes.
    void reject(const Value &application);
    void call(const QString &name, const Value::List &arguments = {});
    void sendStatus(const NetStatus &status, quint32 streamId = 0);
    void send(const RtmpMessage &message);
    /// Sends bytes as they are, for a server that misbehaves.
    void sendBytes(const QByteArray &bytes);
    /// Sends nothing from now on, and keeps the connection open.
    void stall() { m_isStalled = true; }
    /// What has been sent still arrives.
    void close();

    /// For the carrier: bytes from the client.
    void receive(const QByteArray &bytes);

signals:
    void connectRequested();
    /// Any message of an accepted client.
    void received(const RtmpMessage &message);
    void closed();
    /// For the carrier: bytes to the client.
    void output(const QByteArray &bytes);

private:
    enum class State { New, Connecting, Accepted, Closed };

    RtmpProtocol m_protocol{RtmpProtocol::Role::Server};
    State m_state = State::New;
    bool m_isStalled = false;
    RtmpCommand m_connect;
};

} // namespace devserver
