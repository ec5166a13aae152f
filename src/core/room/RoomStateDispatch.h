#pragma once

#include "platform/amf/Value.h"

class Room;

namespace dispatch {

/// Hands one changed key of the room state to the component that owns it. A deleted key means "off".
/// Unknown keys, and those of tools that the room lacks, are ignored. The room must have been set up.
void processRoomStateChange(Room &room, const QString &key, const Value &value, bool deleted);

/// The keys that reach a component.
QStringList handledKeys();

} // namespace dispatch
