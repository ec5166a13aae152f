#pragma once

// The input of the room state fuzzer, in which its seeds are written: the change lists that a server sends
// about the room state, one after another, each as
//
//     [u24 BE length][the events of one shared-object message, in AMF3]
//
// The harness puts the object's name and version before the events, as a server would.

#include "platform/ByteWriter.h"
#include "platform/rtmp/SharedObjectMessage.h"

namespace roomstatefuzz {

/// The events of the message as the input holds them, behind their length.
inline QByteArray piece(const SharedObjectMessage &message)
{
    constexpr qsizetype HEADER_SIZE = 1 + 2 + 12; // The AMF3 padding, a name of nothing, three numbers.
    const QByteArray events =
        SharedObjectMessage{{}, false, message.events}.toMessage(AmfVersion::Amf3).payload.mid(HEADER_SIZE);
    return ByteWriter().u24(events.size()).bytes(events).take();
}

} // namespace roomstatefuzz
