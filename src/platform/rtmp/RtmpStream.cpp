/*
 * Plays one server stream at a time over a connection. Commands wait in m_waitingCommands until
 * flush() finds the connection up and a stream id in m_id; without an id it asks for one, and the
 * reply flushes again. An m_id of 0 means that there is no stream, and matches no incoming
 * message, since the connection passes on nonzero ids only. What does match is unpacked if it is
 * an aggregate, and report() turns it into signals.
 */
#include "platform/rtmp/RtmpStream.h"

#include "platform/rtmp/FlvTags.h"
#include "platform/rtmp/RtmpProtocol.h"

#include <algorithm>
#include <limits>

using namespace Qt::StringLiterals;
using std::chrono::milliseconds;

namespace {

void deleteStream(RtmpConnection &connection, quint32 id)
{
    connection.send(RtmpCommand{u"deleteStream"_s, {id}}.toMessage());
}

} // namespace

RtmpStream::RtmpStream(RtmpConnection &connection)
    : m_connection(&connection)
{
    connect(&connection, &RtmpConnection::established, this, &RtmpStream::flush);
    connect(&connection, &RtmpConnection::lost, this, &RtmpStream::onLost);
    connect(&connection, &RtmpConnection::streamMessageReceived, this, &RtmpStream::onMessage);
}

RtmpStream::~RtmpStream()
{
    close();
}

void RtmpStream::play(const QString &name, milliseconds start)
{
    // Replaces the queue: commands still unsent were about the play before this one.
    m_waitingCommands = {RtmpCommand{u"play"_s, {name, start.count()}}};
    flush();
}

void RtmpStream::pause(milliseconds position)
{
    command(u"pause"_s, {true, position.count()});
}

void RtmpStream::resume(milliseconds position)
{
    command(u"pause"_s, {false, position.count()});
}

void RtmpStream::seek(milliseconds position)
{
    command(u"seek"_s, {position.count()});
}

void RtmpStream::close()
{
    m_waitingCommands.clear();
    // While an id is still awaited nothing is sent here; onIdReply() finds the queue empty and
    // closes the new stream then. "closeStream" travels on the stream itself, "deleteStream" on
    // stream 0 with the id as its argument.
    if (const quint32 id = std::exchange(m_id, 0); id != 0 && m_connection) {
        m_connection->send(RtmpCommand{u"closeStream"_s}.toMessage(id));
        deleteStream(*m_connection, id);
    }
}

void RtmpStream::setBufferLength(milliseconds length)
{
    if (std::exchange(m_bufferLength, length) != length) {
        sendBufferLength();
    }
}

/// Sends a command about the current play, if there is one.
void RtmpStream::command(const QString &name, const Value::List &arguments)
{
    // A play that still waits for its id counts as current, so a pause right after play() is
    // queued behind it.
    if (m_id != 0 || !m_waitingCommands.isEmpty()) {
        m_waitingCommands.append({name, arguments});
        flush();
    }
}

void RtmpStream::flush()
{
    if (m_waitingCommands.isEmpty() || !m_connection || !m_connection->isConnected()) {
        return;
    }
    if (m_id == 0) {
        requestId();
        return;
    }
    for (const RtmpCommand &waiting : std::exchange(m_waitingCommands, {})) {
        m_connection->send(waiting.toMessage(m_id));
    }
}

void RtmpStream::requestId()
{
    // One request serves all that is queued meanwhile: two plays before the reply ask for one id,
    // and the later play uses it.
    if (std::exchange(m_isAwaitingId, true)) {
        return;
    }
    // The connection holds the handler, so it is alive when the handler runs; the stream may not be.
    m_connection->request(u"createStream"_s, [stream = QPointer(this), &connection = *m_connection](
                                                 const std::optional<Value> &result) {
        // An error reply arrives as nothing and becomes 0, the mark of no stream.
        const auto id = static_cast<quint32>(result.value_or(0).toInt32());
        if (stream) {
            stream->onIdReply(id);
        } else if (id != 0) {
            // The stream was destroyed while it waited, so the id is given back here.
            deleteStream(connection, id);
        }
    });
}

void RtmpStream::onIdReply(quint32 id)
{
    m_isAwaitingId = false;
    m_id = id;
    // close() was called during the wait. m_id is set already, so closing now deletes the stream
    // on the server.
    if (m_waitingCommands.isEmpty()) {
        close();
    } else if (id == 0) {
        // Empties the queue, so that later commands do not pass for ones about a current play.
        close();
        emit status(NetStatus::error(u"NetStream.Failed"_s));
    } else {
        // A length set before there was an id could not be sent, so it goes out now, ahead of the
        // play.
        sendBufferLength();
        flush();
    }
}

void RtmpStream::sendBufferLength()
{
    if (m_id != 0 && m_connection) {
        // The range is that of a signed 32-bit number: -5 ms becomes 0, and 3000000000 ms becomes
        // 2147483647.
        const auto length = static_cast<quint32>(
            std::clamp<qint64>(m_bufferLength.count(), 0, std::numeric_limits<qint32>::max()));
        m_connection->send(rtmp::eventMessage(RtmpMessage::Event::BufferLength, {m_id, length}));
    }
}

void RtmpStream::onLost()
{
    m_id = 0;
    // The connection drops the handler of "createStream" uncalled, so without this reset no later
    // play would ask for an id.
    m_isAwaitingId = false;
    m_waitingCommands.clear();
}

void RtmpStream::onMessage(const RtmpMessage &message)
{
    if (message.streamId != m_id) {
        return;
    }
    if (message.type != RtmpMessage::Type::Aggregate) {
        report(message);
        return;
    }
    const QPointer alive(this);
    for (const RtmpMessage &part : flv::unpack(message)) {
        // A handler of an earlier part may have destroyed or closed the stream; the rest of the
        // aggregate is then dropped.
        if (!alive || part.streamId != m_id) {
            return;
        }
        report(part);
    }
}

void RtmpStream::report(const RtmpMessage &message)
{
    if (message.payload.isEmpty()) {
        return;
    }
    if (message.type == RtmpMessage::Type::Audio) {
        emit audioReceived(message.timestamp, message.payload);
    } else if (message.type == RtmpMessage::Type::Video) {
        emit videoReceived(message.timestamp, message.payload);
    } else if (const auto call = RtmpCommand::decode(message)) {
        if (call->name == "onStatus"_L1) {
            emit status(NetStatus::fromInfo(call->arguments.value(0)));
        } else {
            emit dataReceived(message.timestamp, call->name, call->arguments);
        }
    }
}
