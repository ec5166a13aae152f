#include "platform/rtmp/RtmpProtocol.h"

#include <QRandomGenerator>

#include <algorithm>

namespace {

constexpr quint8 PROTOCOL_VERSION = 3;
/// Each side sends the version and a block, and then echoes the other's block.
constexpr qsizetype HANDSHAKE_BLOCK_SIZE = 1536;
constexpr qsizetype GREETING_SIZE = 1 + HANDSHAKE_BLOCK_SIZE;
constexpr qsizetype HANDSHAKE_SIZE = GREETING_SIZE + HANDSHAKE_BLOCK_SIZE;

} // namespace

RtmpMessage rtmp::controlMessage(RtmpMessage::Type type, quint32 number)
{
    return {.type = type, .payload = ByteWriter().u32(number).take()};
}

RtmpMessage rtmp::eventMessage(RtmpMessage::Event event, std::initializer_list<quint32> numbers)
{
    ByteWriter out;
    out.u16(static_cast<quint16>(event));
    for (const quint32 number : numbers) {
        out.u32(number);
    }
    return {.type = RtmpMessage::Type::UserControl, .payload = out.take()};
}

RtmpProtocol::RtmpProtocol(Role role)
    : m_role(role)
{
    if (role == Role::Client) {
        writeGreeting();
    }
}

void RtmpProtocol::receive(const QByteArray &bytes)
{
    m_receivedBytes += bytes.size();
    const qsizetype handshakeSize = m_stage < Stage::Open ? shakeHands(bytes) : 0;
    if (m_stage == Stage::Open) {
        m_reader.append(bytes, handshakeSize);
    }
}

std::optional<RtmpMessage> RtmpProtocol::next()
{
    while (auto message = m_reader.next()) {
        if (!keepHouse(*message)) {
            return message;
        }
    }
    answerPing();
    acknowledge();
    return std::nullopt;
}

void RtmpProtocol::send(const RtmpMessage &message)
{
    m_writer.write(m_stage == Stage::Open ? m_output : m_heldBack, message);
}

void RtmpProtocol::writeGreeting()
{
    // The time, then four zeros: anything else there would announce a signed handshake.
    m_output.u8(PROTOCOL_VERSION).u32(0).u32(0);
    for (qsizetype written = 8; written < HANDSHAKE_BLOCK_SIZE; written += 4) {
        m_output.u32(QRandomGenerator::global()->generate());
    }
}

/// Returns how many of the bytes belong to the handshake.
qsizetype RtmpProtocol::shakeHands(QByteArrayView bytes)
{
    const qsizetype count = std::min(bytes.size(), HANDSHAKE_SIZE - m_handshake.size());
    m_handshake.append(bytes.first(count));
    // Servers differ in everything but the version, so nothing else is checked.
    if (!m_handshake.isEmpty() && m_handshake.at(0) != PROTOCOL_VERSION) {
        m_stage = Stage::Failed;
    }
    if (m_stage == Stage::AwaitingGreeting && m_handshake.size() >= GREETING_SIZE) {
        if (m_role == Role::Server) {
            writeGreeting();
        }
        m_output.bytes(QByteArrayView(m_handshake).sliced(1, HANDSHAKE_BLOCK_SIZE));
        m_stage = Stage::AwaitingEcho;
    }
    if (m_stage == Stage::AwaitingEcho && m_handshake.size() == HANDSHAKE_SIZE) {
        m_handshake.clear();
        m_output.bytes(m_heldBack.take());
        m_stage = Stage::Open;
    }
    return count;
}

/// Returns whether the message was housekeeping.
bool RtmpProtocol::keepHouse(const RtmpMessage &message)
{
    ByteReader in(message.payload);
    switch (message.type) {
    case RtmpMessage::Type::WindowSize:
        m_window = in.u32();
        return true;
    case RtmpMessage::Type::PeerBandwidth:
        if (const quint32 bandwidth = in.u32(); in.ok() && bandwidth != m_peerBandwidth) {
            m_peerBandwidth = bandwidth;
            send(rtmp::controlMessage(RtmpMessage::Type::WindowSize, bandwidth));
        }
        return true;
    case RtmpMessage::Type::UserControl:
        if (static_cast<RtmpMessage::Event>(in.u16()) != RtmpMessage::Event::Ping) {
            return false;
        }
        m_unansweredPing = in.u32();
        return true;
    default:
        return message.type == RtmpMessage::Type::Acknowledgement;
    }
}

/// A peer waits for the answer to its latest ping, and those before it are stale by then: a flood of them
/// costs one answer for all that have arrived.
void RtmpProtocol::answerPing()
{
    if (const auto ping = std::exchange(m_unansweredPing, std::nullopt)) {
        send(rtmp::eventMessage(RtmpMessage::Event::Pong, {*ping}));
    }
}

void RtmpProtocol::acknowledge()
{
    if (m_window > 0 && m_receivedBytes - m_acknowledgedBytes >= m_window) {
        m_acknowledgedBytes = m_receivedBytes;
        send(rtmp::controlMessage(RtmpMessage::Type::Acknowledgement, static_cast<quint32>(m_receivedBytes)));
    }
}
