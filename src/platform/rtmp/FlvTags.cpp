/*
 * Parses a run of tags into messages, and moves those of an aggregate onto its stream and time.
 */
#include "platform/rtmp/FlvTags.h"

#include "platform/ByteReader.h"

#include <algorithm>

std::optional<QList<RtmpMessage>> flv::readTags(QByteArrayView bytes)
{
    QList<RtmpMessage> tags;
    ByteReader in(bytes);
    while (!in.atEnd() && tags.size() < MAX_TAGS) {
        RtmpMessage &tag = tags.emplace_back();
        tag.type = static_cast<RtmpMessage::Type>(in.u8());
        const quint32 size = in.u24();
        tag.timestamp = in.u24();
        // The time's top byte follows its low 24 bits: 0x000010 and then 0x01 give 0x01000010.
        tag.timestamp |= quint32{in.u8()} << 24;
        in.skip(3); // A stream id that means nothing.
        tag.payload = in.bytes(size).toByteArray();
        in.skip(std::min<qsizetype>(4, in.remaining())); // The size again, for reading backwards.
    }
    // Input left over after MAX_TAGS tags fails the whole parse too.
    if (!in.ok() || !in.atEnd()) {
        return std::nullopt;
    }
    return tags;
}

QList<RtmpMessage> flv::unpack(const RtmpMessage &aggregate)
{
    QList<RtmpMessage> messages = readTags(aggregate.payload).value_or(QList<RtmpMessage>());
    // In an aggregate at 1000, inner times 40 and 60 become 1000 and 1020; unsigned wrap-around
    // covers a first inner time later than the aggregate's.
    const quint32 offset = aggregate.timestamp - messages.value(0).timestamp;
    for (RtmpMessage &message : messages) {
        message.streamId = aggregate.streamId;
        message.timestamp += offset;
    }
    return messages;
}
