#pragma once

#include "platform/rtmp/CallTable.h"

class Room;

namespace protocol {

/// Everything that the server may call, on the connection or through either room object.
CallTable serverCalls(Room &room);

} // namespace protocol
