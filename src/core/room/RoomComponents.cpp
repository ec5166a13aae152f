/*
 * Builds a room's managers and connects them by signals, so that they needn't know one another.
 * Users and room state meet in RoomJoin, chat reaches the users list and the layout, and the
 * curtain steers voice, music and film. The room properties must be stored before construction. At
 * the end of the room, roomEndingCleanup quiets the managers while the objects themselves remain.
 */
#include "core/room/RoomComponents.h"

#include "core/Ostrelin.h"
#include "core/room/Room.h"

RoomComponents::RoomComponents(Room &room)
    : myVoiceManager(room.oslObj())
    , myUsersManager(room.oslObj(), myVoiceManager)
    , myChatManager(room.oslObj())
    , myImagesManager(room.oslObj(), [this] { return myUsersManager.numOfUsers(); })
    , myInstantPoll(room.oslObj().ui())
{
    // One half of what RoomJoin waits for; the other is its own room state object.
    connect(&myUsersManager, &UsersManagerComponent::synchronised, &room.join(),
            &RoomJoin::onUsersSynchronised);
    connect(&myInstantPoll, &InstantPollPopup::votesOutdated, &myUsersManager,
            &UsersManagerComponent::clearAllInstantPollVotesLocally);
    myChatManager.addInitialTabs();
    myImagesManager.addInitialTabs();
    connectChat(room.layout());
    connectCurtain(room.oslObj().mySoundManager());
    // The slide show may be absent, and then there is nothing to connect.
    if (myImagesManager.mySlideShow) {
        connect(&myVoiceManager, &VoiceManagerComponent::pptVideoChanged, myImagesManager.mySlideShow.get(),
                &SlideShowComponent::showPPTVideo);
    }
    if (room.oslObj().roomProperties().sharedFolderTab) {
        mySharedFolder = std::make_unique<SharedFolderComponent>(room.oslObj());
    }
}

void RoomComponents::connectChat(RoomLayout &layout)
{
    myImagesManager.setAnnouncementWindow(&myChatManager.announcementWindow());
    connect(&myUsersManager, &UsersManagerComponent::myPermissionsChanged, &myChatManager,
            &ChatManagerComponent::handleMyPermissionsChanged);
    connect(&myChatManager.myGeneralChatBox(), &GeneralChatBoxComponent::typingChanged, &myUsersManager,
            &UsersManagerComponent::setTyping);
    connect(&myChatManager, &ChatManagerComponent::keyboardOpenChanged, &layout,
            &RoomLayout::setKeyboardOpen);
}

void RoomComponents::connectCurtain(SoundManager &sounds)
{
    const Curtain *curtain = myImagesManager.myCurtain();
    connect(curtain, &Curtain::musicChanged, &sounds, &SoundManager::playECurtainMusic);
    // A lowered curtain turns the speaker off and pauses the background music; a raised one undoes
    // both and also unmutes the film, if there is one. With this object as context, the connection
    // ends when the components are destroyed.
    connect(curtain, &Curtain::toggled, this, [this, &sounds](bool down) {
        myVoiceManager.setSpeaker(!down);
        sounds.togglePauseBGMusic(down);
        if (!down && myImagesManager.myMoviePlayer) {
            myImagesManager.myMoviePlayer->muteForECurtain(false);
        }
    });
}

// endRoom calls this after the disconnect and has already told the users manager to leave, which
// is why that one is missing here.
void RoomComponents::roomEndingCleanup()
{
    // The streams end with the connection, and the cameras keep their last pictures until the end view.
    myVoiceManager.setSpeaker(false);
    myImagesManager.roomEndingCleanup();
}
