#pragma once

#include "attendees/chat/ChatManagerComponent.h"
#include "attendees/polls/InstantPollPopup.h"
#include "attendees/users/UsersManagerComponent.h"
#include "media/VoiceManagerComponent.h"
#include "stage/ImagesManagerComponent.h"
#include "stage/folder/SharedFolderComponent.h"

class Room;
class RoomLayout;
class SoundManager;

/// The managers of a room that has been set up, wired to one another.
class RoomComponents : public QObject
{
    Q_OBJECT

public:
    explicit RoomComponents(Room &room);

    /// Stops whatever sounds, polls or ticks. What is on the screen stays. The users object is left apart.
    void roomEndingCleanup();

    VoiceManagerComponent myVoiceManager;
    UsersManagerComponent myUsersManager;
    ChatManagerComponent myChatManager;
    ImagesManagerComponent myImagesManager;
    InstantPollPopup myInstantPoll;
    /// Null in a room without a shared folder.
    std::unique_ptr<SharedFolderComponent> mySharedFolder;

private:
    void connectChat(RoomLayout &layout);
    void connectCurtain(SoundManager &sounds);
};
