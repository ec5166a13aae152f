#pragma once

#include "platform/amf/AmfFormat.h"
#include "platform/amf/Value.h"
#include "platform/rtmp/RtmpMessage.h"

#include <optional>

/// A call, or the reply to one. A data message is a call too: a name and arguments with nothing between.
struct RtmpCommand
{
    QString name;
    Value::List arguments = {};
    double transactionId = 0; ///< Ties a reply to its call; 0 asks for none.
    Value object = nullptr;   ///< Null except in "connect" and its reply.

    /// Nothing when the message is malformed, or neither a command nor data.
    static std::optional<RtmpCommand> decode(const RtmpMessage &message);

    /// Unwritable when the name of a record's field is longer than AMF0's 16-bit length can tell.
    RtmpMessage toMessage(quint32 streamId = 0, AmfVersion version = AmfVersion::Amf0) const;
    RtmpMessage toDataMessage(quint32 streamId = 0, quint32 timestamp = 0) const;

    bool operator==(const RtmpCommand &) const = default;
};
