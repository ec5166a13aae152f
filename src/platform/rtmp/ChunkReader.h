#pragma once

#include "platform/ByteReader.h"
#include "platform/rtmp/ChunkFormat.h"
#include "platform/rtmp/RtmpMessage.h"

#include <optional>
#include <unordered_map>

/// Joins chunks into messages, however the bytes were split. It obeys the two messages that are about
/// chunks (chunk size and abort) and hands out all others.
class ChunkReader
{
public:
    /// Room for two messages of the greatest size to be under way at once.
    static constexpr qsizetype MAX_UNFINISHED_BYTES = 2 * RtmpMessage::MAX_PAYLOAD_SIZE;
    /// Servers open a few for each playing stream. Beyond these, the older half of those that have no message
    /// under way is forgotten: some servers give each new stream chunk streams of their own, and a meeting
    /// may start thousands of streams.
    static constexpr std::size_t MAX_CHUNK_STREAMS = 4096;

    /// Takes the bytes from `offset` on.
    void append(const QByteArray &bytes, qsizetype offset = 0);
    /// The next whole message; nothing when more bytes are needed, or after a failure.
    std::optional<RtmpMessage> next();

    /// The bytes made no sense or broke a limit. There is no way to find the next chunk after that.
    bool hasFailed() const { return m_hasFailed; }
    /// Part of a message has arrived and its rest has not.
    bool isMidMessage() const { return m_unfinishedBytes > 0 || m_chunkLeft > 0 || !unread().isEmpty(); }

private:
    /// What later headers on a chunk stream may leave out.
    struct Header
    {
        RtmpMessage::Type type{};
        quint32 streamId = 0;
        quint32 length = 0;
        quint32 timestamp = 0;
        quint32 timeField = 0;
        bool hasExtendedTime = false;
    };

    struct ChunkStream
    {
        Header header;
        QByteArray payload;  ///< As much of the current message as has arrived.
        quint64 lastUse = 0; ///< The number of the chunk that came on it last.
    };

    static Header readHeader(ByteReader &in, chunk::Format format, Header header, bool opensMessage);

    QByteArrayView unread() const { return QByteArrayView(m_input).sliced(m_position); }
    bool beginChunk();
    void forgetOlderIdleStreams();
    bool finishChunk();
    QByteArray takePayload(ChunkStream &stream);
    bool obey(const RtmpMessage &message);

    QByteArray m_input;
    qsizetype m_position = 0;
    std::unordered_map<quint32, ChunkStream> m_streams;
    ChunkStream *m_current = nullptr; ///< Where the chunk being read belongs; null between chunks.
    qsizetype m_chunkLeft = 0;
    quint64 m_chunkCount = 0;
    qsizetype m_unfinishedBytes = 0;
    quint32 m_chunkSize = chunk::INITIAL_SIZE;
    bool m_hasFailed = false;
};
