#pragma once

#include "platform/amf/AmfFormat.h"
#include "platform/amf/Value.h"
#include "platform/rtmp/RtmpMessage.h"

#include <optional>

/// One thing said about a shared object. An event that names several keys on the wire reads as one event
/// for each.
struct SharedObjectEvent
{
    enum class Type : quint8 {
        Use = 1,
        Release = 2,
        RequestChange = 3,
        Change = 4,
        ChangeAccepted = 5,
        Message = 6,
        Status = 7,
        Clear = 8,
        Removed = 9,
        RequestRemove = 10,
        UseAccepted = 11,
    };

    Type type = Type::Use;
    QString name = {}; ///< The key, the handler of a message, or the code of a status.
    Value value = {};  ///< The key's value, the argument list of a message, or the level of a status.

    bool operator==(const SharedObjectEvent &) const = default;
};

struct SharedObjectMessage
{
    /// Far more than the users of the largest room; it bounds the memory that tiny events can take.
    static constexpr qsizetype MAX_EVENTS = 250'000;

    QString name;
    bool isPersistent = false;
    QList<SharedObjectEvent> events = {};
    quint32 version = 0;

    /// Nothing when the message is of another type, or malformed in any part. Events of unknown types are
    /// left out.
    static std::optional<SharedObjectMessage> decode(const RtmpMessage &message);

    /// Unwritable when a name is longer than its 16-bit length can tell.
    RtmpMessage toMessage(AmfVersion encoding) const;

    bool operator==(const SharedObjectMessage &) const = default;
};
