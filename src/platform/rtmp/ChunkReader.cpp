#include "platform/rtmp/ChunkReader.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

/// Ids 0 and 1 in the first byte announce the longer, little-endian forms.
quint32 readChunkStreamId(ByteReader &in, quint8 firstByte)
{
    constexpr quint32 FIRST_LONG_ID = 64;

    switch (const quint32 id = firstByte & 0x3f) {
    case 0:
        return FIRST_LONG_ID + in.u8();
    case 1:
        return FIRST_LONG_ID + qbswap(in.u16());
    default:
        return id;
    }
}

/// Reads past the four bytes by which a bare header repeats an extended time, if they are there.
///
/// The standard has a bare header repeat the extended field of the header before it, but peers differ: some
/// leave it out, and some write the message's whole time there instead of a delta. Four bytes that are
/// neither value are taken to be the body's; a body that begins with the very time of its message is rare
/// enough to take that for a repeat. Until enough bytes have arrived to tell, the reader fails, and the chunk
/// waits.
void skipRepeatedTime(ByteReader &in, quint32 field, quint32 messageTime)
{
    const QByteArrayView ahead = in.rest().first(std::min<qsizetype>(sizeof(quint32), in.remaining()));
    const auto mayRepeat = [&](quint32 value) {
        const quint32 bigEndian = qToBigEndian(value);
        return QByteArrayView(reinterpret_cast<const char *>(&bigEndian), sizeof bigEndian).startsWith(ahead);
    };
    if (mayRepeat(field) || mayRepeat(messageTime)) {
        in.skip(sizeof(quint32));
    }
}

/// Whether a message's length can be that of its type. The protocol gives each control message a few fixed
/// fields; one of another length is no control message, but what a reader out of step takes for a header,
/// as when a tunnel's reply has lost its tail. Unless the reader fails there, it goes on reading headers out
/// of the bodies, and waits for the rest of messages that never were while all that the server sends keeps
/// it waiting.
bool fitsItsType(RtmpMessage::Type type, quint32 length)
{
    using enum RtmpMessage::Type;
    switch (type) {
    case ChunkSize:
    case Abort:
    case Acknowledgement:
    case WindowSize:
        return length == sizeof(quint32);
    case PeerBandwidth:
        // The window, and the kind of limit, which a reader may do without.
        return length == sizeof(quint32) || length == sizeof(quint32) + 1;
    case UserControl:
        // The event, and its fields, which differ from event to event.
        return length >= sizeof(quint16);
    default:
        return true;
    }
}

} // namespace

void ChunkReader::append(const QByteArray &bytes, qsizetype offset)
{
    if (m_hasFailed) {
        return;
    }
    if (unread().isEmpty()) {
        // The usual case, as only part of a header is ever left unread. It shares the bytes and copies none.
        m_input = bytes;
        m_position = offset;
    } else {
        m_input.remove(0, std::exchange(m_position, 0)).append(QByteArrayView(bytes).sliced(offset));
    }
}

std::optional<RtmpMessage> ChunkReader::next()
{
    while (!m_hasFailed && (m_current || beginChunk()) && finishChunk()) {
        ChunkStream &stream = *std::exchange(m_current, nullptr);
        const Header &header = stream.header;
        if (stream.payload.size() < header.length) {
            continue;
        }
        RtmpMessage message{header.type, header.streamId, header.timestamp, takePayload(stream)};
        if (!obey(message)) {
            return message;
        }
    }
    return std::nullopt;
}

ChunkReader::Header ChunkReader::readHeader(ByteReader &in, chunk::Format format, Header header,
                                            bool opensMessage)
{
    using enum chunk::Format;

    if (format != Bare) {
        header.timeField = in.u24();
        header.hasExtendedTime = header.timeField == chunk::EXTENDED_TIME;
    }
    if (format == Full || format == SameStream) {
        header.length = in.u24();
        header.type = static_cast<RtmpMessage::Type>(in.u8());
    }
    if (format == Full) {
        header.streamId = in.u32LittleEndian();
    }
    if (header.hasExtendedTime && format != Bare) {
        header.timeField = in.u32();
    } else if (header.hasExtendedTime) {
        skipRepeatedTime(in, header.timeField, header.timestamp + (opensMessage ? header.timeField : 0));
    }
    if (opensMessage) {
        header.timestamp = (format == Full ? 0 : header.timestamp) + header.timeField;
    }
    return header;
}

/// Reads a chunk's header if all of it is there, and otherwise changes nothing.
bool ChunkReader::beginChunk()
{
    ByteReader in(unread());
    const quint8 firstByte = in.u8();
    const auto format = static_cast<chunk::Format>(firstByte >> 6);
    const quint32 id = readChunkStreamId(in, firstByte);
    if (!in.ok()) {
        return false;
    }
    const bool isNew = !m_streams.contains(id);
    if (isNew && m_streams.size() == MAX_CHUNK_STREAMS) {
        forgetOlderIdleStreams();
    }
    if (isNew && (format > chunk::Format::SameStream || m_streams.size() == MAX_CHUNK_STREAMS)) {
        m_hasFailed = true;
        return false;
    }

    ChunkStream &stream = m_streams[id];
    const bool opensMessage = format != chunk::Format::Bare || stream.payload.isEmpty();
    const Header header = readHeader(in, format, stream.header, opensMessage);
    if (!in.ok()) {
        return false;
    }
    if (opensMessage && !fitsItsType(header.type, header.length)) {
        m_hasFailed = true;
        return false;
    }
    if (opensMessage) {
        takePayload(stream); // A message that was left unfinished is lost.
    }
    stream.header = header;
    stream.lastUse = ++m_chunkCount;
    m_position = m_input.size() - in.remaining();
    m_current = &stream;
    m_chunkLeft = std::min<qsizetype>(m_chunkSize, header.length - stream.payload.size());
    if (m_unfinishedBytes + m_chunkLeft > MAX_UNFINISHED_BYTES) {
        m_hasFailed = true;
        return false;
    }
    return true;
}

/// A server that comes back to a forgotten chunk stream must give its full header again; one that has used
/// half of the table's others since is not waiting to leave it out.
void ChunkReader::forgetOlderIdleStreams()
{
    std::vector<quint64> idleUses;
    for (const auto &[id, stream] : m_streams) {
        if (stream.payload.isEmpty()) {
            idleUses.push_back(stream.lastUse);
        }
    }
    if (idleUses.empty()) {
        return;
    }
    const auto middle = idleUses.begin() + static_cast<std::ptrdiff_t>(idleUses.size() / 2);
    std::nth_element(idleUses.begin(), middle, idleUses.end());
    const quint64 newestForgotten = *middle;
    std::erase_if(m_streams, [newestForgotten](const auto &entry) {
        return entry.second.payload.isEmpty() && entry.second.lastUse <= newestForgotten;
    });
}

/// Takes what has arrived of the chunk's body. Memory grows with that, never with an announced length.
bool ChunkReader::finishChunk()
{
    const qsizetype count = std::min(m_chunkLeft, unread().size());
    m_current->payload.append(unread().first(count));
    m_position += count;
    m_unfinishedBytes += count;
    m_chunkLeft -= count;
    return m_chunkLeft == 0;
}

QByteArray ChunkReader::takePayload(ChunkStream &stream)
{
    m_unfinishedBytes -= stream.payload.size();
    return std::exchange(stream.payload, {});
}

bool ChunkReader::obey(const RtmpMessage &message)
{
    ByteReader in(message.payload);
    if (message.type == RtmpMessage::Type::ChunkSize) {
        m_chunkSize = in.u32();
        m_hasFailed = m_chunkSize == 0;
        return true;
    }
    if (message.type == RtmpMessage::Type::Abort) {
        if (const auto aborted = m_streams.find(in.u32()); aborted != m_streams.end()) {
            takePayload(aborted->second);
        }
        return true;
    }
    return false;
}
