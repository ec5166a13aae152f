/*
 * Builds stream content, from FLV bytes or packet by packet, and tells set-up packets and key
 * frames from the rest by their first payload bytes.
 */
#include "devserver/media/Packets.h"

#include "platform/ByteReader.h"
#include "platform/rtmp/FlvTags.h"

#include <QFile>

#include <algorithm>
#include <stdexcept>

namespace devserver {

Packets packets::fromFlv(const QByteArray &file)
{
    // The header, and the size of the tag before the first.
    constexpr qsizetype FIRST_TAG_OFFSET = 13;

    // Cutting comes before the signature check, which does no harm: mid() of a file that is too
    // short is just empty.
    const auto tags = flv::readTags(file.mid(FIRST_TAG_OFFSET));
    if (!file.startsWith("FLV") || !tags) {
        throw std::runtime_error("Not an FLV file.");
    }
    return *tags;
}

Packets packets::fromFlvFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw std::runtime_error("Cannot read " + path.toStdString());
    }
    return fromFlv(file.readAll());
}

RtmpMessage packets::audio(quint32 timestamp, const QByteArray &payload)
{
    return {RtmpMessage::Type::Audio, 0, timestamp, payload};
}

RtmpMessage packets::video(quint32 timestamp, const QByteArray &payload)
{
    return {RtmpMessage::Type::Video, 0, timestamp, payload};
}

RtmpMessage packets::data(quint32 timestamp, const QString &name, const Value::List &arguments)
{
    return RtmpCommand{name, arguments}.toDataMessage(0, timestamp);
}

Packets packets::merged(Packets first, const Packets &second)
{
    first += second;
    // Stable, so packets with equal timestamps keep their order, those of the first list ahead. A
    // codec's set-up and the frame that needs it often share timestamp 0.
    std::stable_sort(first.begin(), first.end(),
                     [](const RtmpMessage &a, const RtmpMessage &b) { return a.timestamp < b.timestamp; });
    return first;
}

bool packets::isHeader(const RtmpMessage &packet)
{
    constexpr int AAC = 10;
    constexpr int H264 = 7;

    if (const auto data = RtmpCommand::decode(packet)) {
        return data->name == u"onMetaData";
    }
    ByteReader in(packet.payload);
    const quint8 first = in.u8();
    // Audio has its codec in the high four bits, video in the low four: 0xAF gives 10 and 0x17
    // gives 7.
    const bool hasSetUp =
        packet.type == RtmpMessage::Type::Audio ? first >> 4 == AAC : (first & 0x0f) == H264;
    // For these two codecs the second byte is 0 for the set-up and 1 for actual media.
    return hasSetUp && in.u8() == 0;
}

bool packets::isKeyFrame(const RtmpMessage &packet)
{
    // The H.264 set-up is marked as a key frame as well (0x17 0x00), so it has to be excluded by
    // itself.
    return packet.type == RtmpMessage::Type::Video && ByteReader(packet.payload).u8() >> 4 == 1
           && !isHeader(packet);
}

} // namespace devserver
