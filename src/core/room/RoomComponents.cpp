#include "core/room/RoomComponents.h"

#include "core/Ostrelin.h"
#include "core/room/Room.h"

RoomComponents::RoomComponents(Room &room)
    : myVoiceManager(room.oslObj())
    , myUsersManager(room.oslObj())
{
    myUsersManager.setStreams(myVoiceManager);
    connect(&myUsersManager, &UsersManagerComponent::synchronised, &room.join(),
            &RoomJoin::onUsersSynchronised);
}

void RoomComponents::roomEndingCleanup()
{
    myUsersManager.leave();
    myVoiceManager.roomEndingCleanup();
}
