#include "core/room/RoomComponents.h"

#include "core/Ostrelin.h"
#include "core/room/Room.h"

RoomComponents::RoomComponents(Room &room)
    : myVoiceManager(room.oslObj())
    , myUsersManager(room.oslObj(), myVoiceManager)
    , myImagesManager(room.oslObj(), [this] { return myUsersManager.numOfUsers(); })
    , myInstantPoll(room.oslObj().ui())
{
    connect(&myUsersManager, &UsersManagerComponent::synchronised, &room.join(),
            &RoomJoin::onUsersSynchronised);
    connect(&myInstantPoll, &InstantPollPopup::votesOutdated, &myUsersManager,
            &UsersManagerComponent::clearAllInstantPollVotesLocally);
    myImagesManager.addInitialTabs();
    connectCurtain(room.oslObj().mySoundManager());
    if (myImagesManager.mySlideShow) {
        connect(&myVoiceManager, &VoiceManagerComponent::pptVideoChanged, myImagesManager.mySlideShow.get(),
                &SlideShowComponent::showPPTVideo);
    }
    if (room.oslObj().roomProperties().sharedFolderTab) {
        mySharedFolder = std::make_unique<SharedFolderComponent>(room.oslObj());
    }
}

void RoomComponents::connectCurtain(SoundManager &sounds)
{
    const Curtain *curtain = myImagesManager.myCurtain();
    connect(curtain, &Curtain::musicChanged, &sounds, &SoundManager::playECurtainMusic);
    connect(curtain, &Curtain::toggled, this, [this, &sounds](bool down) {
        myVoiceManager.setSpeaker(!down);
        sounds.togglePauseBGMusic(down);
        if (!down && myImagesManager.myMoviePlayer) {
            myImagesManager.myMoviePlayer->muteForECurtain(false);
        }
    });
}

void RoomComponents::roomEndingCleanup()
{
    myUsersManager.leave();
    myVoiceManager.roomEndingCleanup();
    myImagesManager.roomEndingCleanup();
}
