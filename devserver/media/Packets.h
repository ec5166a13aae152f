#pragma once

#include "platform/rtmp/RtmpCommand.h"

namespace devserver {

/// The content of a stream: audio, video and data messages in the order of their timestamps.
using Packets = QList<RtmpMessage>;

namespace packets {

/// Throws when the bytes are no FLV file.
Packets fromFlv(const QByteArray &file);
Packets fromFlvFile(const QString &path);

RtmpMessage audio(quint32 timestamp, const QByteArray &payload);
RtmpMessage video(quint32 timestamp, const QByteArray &payload);
RtmpMessage data(quint32 timestamp, const QString &name, const Value::List &arguments = {});
/// Both in one, by timestamp.
Packets merged(Packets first, const Packets &second);

/// Metadata or a codec's set-up, which a viewer needs wherever it starts.
bool isHeader(const RtmpMessage &packet);
bool isKeyFrame(const RtmpMessage &packet);

} // namespace packets

} // namespace devserver
