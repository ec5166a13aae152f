#pragma once

#include "attendees/polls/InstantPollPopup.h"
#include "attendees/users/UsersManagerComponent.h"
#include "media/VoiceManagerComponent.h"
#include "stage/ImagesManagerComponent.h"

class Room;
class SoundManager;

/// The managers of a room that has been set up, wired to one another.
class RoomComponents : public QObject
{
    Q_OBJECT

public:
    explicit RoomComponents(Room &room);

    /// Stops whatever sounds, polls or ticks. What is on the screen stays.
    void roomEndingCleanup();

    VoiceManagerComponent myVoiceManager;
    UsersManagerComponent myUsersManager;
    ImagesManagerComponent myImagesManager;
    InstantPollPopup myInstantPoll;

private:
    void connectCurtain(SoundManager &sounds);
};
