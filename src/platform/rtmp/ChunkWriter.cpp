/*
 * Serialises a message as one full header and body pieces of at most m_chunkSize bytes, parted by
 * one-byte bare headers.
 */
#include "platform/rtmp/ChunkWriter.h"

#include "platform/ByteReader.h"

#include <algorithm>

namespace {

/// Messages are written whole, never interleaved, so a few chunk streams serve for all.
quint8 chunkStreamFor(const RtmpMessage &message)
{
    constexpr quint8 CONTROL = 2;
    constexpr quint8 CONNECTION = 3;
    constexpr quint8 STREAMS = 4;

    if (message.type <= RtmpMessage::Type::PeerBandwidth) {
        return CONTROL;
    }
    return message.streamId == 0 ? CONNECTION : STREAMS;
}

} // namespace

void ChunkWriter::write(ByteWriter &out, const RtmpMessage &message)
{
    if (message.isUnwritable || message.payload.size() > RtmpMessage::MAX_PAYLOAD_SIZE) {
        return;
    }
    const quint8 id = chunkStreamFor(message);
    out.u8(id).u24(std::min(message.timestamp, chunk::EXTENDED_TIME)).u24(message.payload.size());
    // The stream id is the header's one little-endian field, hence the swap.
    out.u8(static_cast<quint8>(message.type)).u32(qbswap(message.streamId));

    ByteReader payload(message.payload);
    // At a chunk size of 128, a payload of 300 bytes goes out as 128, 128 and 44; an empty one
    // still passes through once.
    for (;;) {
        if (message.timestamp >= chunk::EXTENDED_TIME) {
            out.u32(message.timestamp);
        }
        out.bytes(payload.bytes(std::min(m_chunkSize, payload.remaining())));
        if (payload.atEnd()) {
            break;
        }
        out.u8(static_cast<quint8>(chunk::Format::Bare) << 6 | id);
    }

    // Applied last, so that this message's own chunks keep the old size. The floor of 1 keeps the
    // loop advancing after an announced zero.
    if (message.type == RtmpMessage::Type::ChunkSize) {
        m_chunkSize = std::max<qsizetype>(ByteReader(message.payload).u32(), 1);
    }
}
