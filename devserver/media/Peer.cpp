/*
 * Runs the server's side of one RTMP connection without knowing its carrier. Bytes enter through
 * receive, which turns them into messages and signals, and whatever is to be sent leaves through
 * the output signal. A peer goes from New to Connecting with the connect command, waits there for
 * accept or reject, and passes on messages only while Accepted.
 */
#include "devserver/media/Peer.h"

using namespace Qt::StringLiterals;

namespace devserver {

namespace {

constexpr quint32 ACKNOWLEDGEMENT_WINDOW = 2'500'000;
constexpr quint32 SERVER_CHUNK_SIZE = 4096;

} // namespace

Peer::Peer(QObject *parent)
    : QObject(parent)
{
}

AmfVersion Peer::encoding() const
{
    const bool isAmf3 = m_connect.object["objectEncoding"].toInt32() == static_cast<int>(AmfVersion::Amf3);
    return isAmf3 ? AmfVersion::Amf3 : AmfVersion::Amf0;
}

void Peer::accept()
{
    // A peer that is new, already accepted or closed has no connect waiting for an answer.
    if (m_state != State::Connecting) {
        return;
    }
    m_state = State::Accepted;
    send(rtmp::controlMessage(RtmpMessage::Type::WindowSize, ACKNOWLEDGEMENT_WINDOW));
    send(rtmp::controlMessage(RtmpMessage::Type::ChunkSize, SERVER_CHUNK_SIZE));
    Value::Record info = NetStatus::notice(NetStatus::CONNECT_SUCCESS).info.toRecord();
    info.set("objectEncoding", static_cast<int>(encoding()));
    // The result carries the transaction id of the connect command, by which the client matches
    // the answer to its request.
    send(RtmpCommand{u"_result"_s, {info}, m_connect.transactionId}.toMessage());
}

void Peer::reject(const Value &application)
{
    Value::Record info = NetStatus::error(NetStatus::CONNECT_REJECTED).info.toRecord();
    info.set("application", application);
    send(RtmpCommand{u"_error"_s, {info}, m_connect.transactionId}.toMessage());
    // The error has to go out first, because sendBytes drops everything once the state is Closed.
    close();
}

void Peer::call(const QString &name, const Value::List &arguments)
{
    send(RtmpCommand{name, arguments}.toMessage(0, encoding()));
}

void Peer::sendStatus(const NetStatus &status, quint32 streamId)
{
    send(RtmpCommand{u"onStatus"_s, {status.info}}.toMessage(streamId));
}

void Peer::send(const RtmpMessage &message)
{
    m_protocol.send(message);
    // The output is taken even when sendBytes then drops it, so a stalled peer does not pile up
    // bytes.
    sendBytes(m_protocol.takeOutput());
}

void Peer::sendBytes(const QByteArray &bytes)
{
    if (m_state != State::Closed && !m_isStalled && !bytes.isEmpty()) {
        emit output(bytes);
    }
}

void Peer::close()
{
    // The exchange lets only the first call through. That matters because closed() makes a socket
    // disconnect, which calls close() again. Deletion is put off since the caller may be a method
    // of this very peer, such as reject() or receive().
    if (std::exchange(m_state, State::Closed) != State::Closed) {
        emit closed();
        deleteLater();
    }
}

void Peer::receive(const QByteArray &bytes)
{
    m_protocol.receive(bytes);
    while (const auto message = m_protocol.next()) {
        // The state is read afresh for each message, as a slot may have accepted or closed the
        // peer meanwhile. Messages that follow the connect in the same bytes are thus delivered if
        // it was accepted at once; other messages before acceptance are dropped.
        if (m_state == State::Accepted) {
            emit received(*message);
        } else if (const auto command = RtmpCommand::decode(*message);
                   m_state == State::New && command && command->name == "connect"_L1) {
            m_connect = *command;
            m_state = State::Connecting;
            emit connectRequested();
        }
    }
    // Receiving can leave output in the protocol that did not pass through send(), so it is
    // collected here.
    sendBytes(m_protocol.takeOutput());
    if (m_protocol.hasFailed()) {
        close();
    }
}

} // namespace devserver
