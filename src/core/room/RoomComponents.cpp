#include "core/room/RoomComponents.h"

#include "core/Ostrelin.h"
#include "core/room/Room.h"

RoomComponents::RoomComponents(Room &room)
    : myUsersManager(room.oslObj())
{
    connect(&myUsersManager, &UsersManagerComponent::synchronised, &room.join(),
            &RoomJoin::onUsersSynchronised);
}

void RoomComponents::roomEndingCleanup()
{
    myUsersManager.leave();
}
