#pragma once

#include "platform/rtmp/ChunkReader.h"
#include "platform/rtmp/ChunkWriter.h"

#include <initializer_list>

/// One end of a conversation, as bytes in and bytes out: the handshake, the chunks, and the housekeeping
/// that a peer expects (acknowledgements, answers to pings). Those are due once the bytes received so far are
/// all read.
class RtmpProtocol
{
public:
    enum class Role { Client, Server };

    explicit RtmpProtocol(Role role);

    void receive(const QByteArray &bytes);
    /// The next message that is not housekeeping; nothing when more bytes are needed, or after a failure.
    std::optional<RtmpMessage> next();

    /// What is sent during the handshake waits for its end.
    void send(const RtmpMessage &message);
    /// The bytes that are due to the peer. Every other call may add to them.
    QByteArray takeOutput() { return m_output.take(); }

    bool hasFailed() const { return m_stage == Stage::Failed || m_reader.hasFailed(); }
    bool isMidMessage() const { return m_reader.isMidMessage(); }

private:
    enum class Stage { AwaitingGreeting, AwaitingEcho, Open, Failed };

    void writeGreeting();
    qsizetype shakeHands(QByteArrayView bytes);
    bool keepHouse(const RtmpMessage &message);
    void answerPing();
    void acknowledge();

    Role m_role;
    Stage m_stage = Stage::AwaitingGreeting;
    QByteArray m_handshake;
    ChunkReader m_reader;
    ChunkWriter m_writer;
    ByteWriter m_heldBack;
    ByteWriter m_output;
    quint64 m_receivedBytes = 0;
    quint64 m_acknowledgedBytes = 0;
    quint32 m_window = 0; ///< How many bytes the peer wants acknowledged at a time; 0 for never.
    quint32 m_peerBandwidth = 0;
    std::optional<quint32> m_unansweredPing; ///< The time that the latest ping asks to have echoed.
};

namespace rtmp {

/// A control message that holds one number, such as a chunk size.
RtmpMessage controlMessage(RtmpMessage::Type type, quint32 number);
RtmpMessage eventMessage(RtmpMessage::Event event, std::initializer_list<quint32> numbers);

} // namespace rtmp
