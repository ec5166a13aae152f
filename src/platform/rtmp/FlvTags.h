#pragma once

#include "platform/rtmp/RtmpMessage.h"

#include <QList>

#include <optional>

/// Messages laid end to end as tags: the body of an FLV file, and the payload of an aggregate message.
namespace flv {

/// Many minutes of any stream; it bounds the memory that empty tags can take.
constexpr qsizetype MAX_TAGS = 250'000;

/// Nothing when the bytes are malformed.
std::optional<QList<RtmpMessage>> readTags(QByteArrayView bytes);

/// The messages inside an aggregate, on its stream and its time line; none when it is malformed.
QList<RtmpMessage> unpack(const RtmpMessage &aggregate);

} // namespace flv
