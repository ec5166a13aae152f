/*
 * Switches the room between live and recorded play and passes pauses and seeks on to the media.
 * setupRecastEnvironment sets the play mode and the record ID in the shared room facts, and
 * recastStarted may then start the room state replay through RoomJoin. Apart from isActive and
 * requestPauseOrResume, the work relies on the room's components, so the room must be set up
 * first.
 */
#include "core/room/Replay.h"

#include "core/Ostrelin.h"
#include "core/room/Room.h"
#include "core/room/RoomComponents.h"

using namespace Qt::StringLiterals;

Replay::Replay(Room &room)
    : m_room(room)
{
}

bool Replay::isActive() const
{
    return m_room.oslObj().room().playMode != Constants::PLAY_LIVE;
}

void Replay::setupRecastEnvironment(bool deleted)
{
    RoomFacts &facts = m_room.oslObj().room();
    if (deleted) {
        facts.recordID.clear();
        facts.playMode = Constants::PLAY_LIVE;
        m_recastAlreadyStarted = false;
    } else {
        if (facts.playMode == Constants::PLAY_LIVE) {
            facts.playMode = Constants::PLAY_GROUP;
            // A live room that turns to a recording has its room state handled already, so the
            // flag keeps recastStarted from processing it again. In another play mode the flag
            // stays false, and the first start does the processing.
            m_recastAlreadyStarted = true;
        }
        m_room.components()->myVoiceManager.recastStreamID = 0;
        // Once this is filled, RoomJoin no longer takes the record info for a new recording.
        facts.recordID = m_room.oslObj().roomState("recordInfo")["recordID"].toText();
    }
    emit changed();
}

void Replay::recastStarted()
{
    // exchange returns the old value and leaves true behind, so a repeated start does nothing
    // until a deleted recording resets the flag.
    if (!std::exchange(m_recastAlreadyStarted, true)) {
        m_room.join().processSOs();
    }
}

void Replay::pauseRecast(bool paused)
{
    m_recastPaused = paused;
    m_room.components()->myVoiceManager.togglePauseStreams(paused);
    m_room.oslObj().mySoundManager().togglePauseBGMusic(paused);
    const ImagesManagerComponent &stage = m_room.components()->myImagesManager;
    // Live image and movie player may each be absent, and are then passed over.
    if (stage.myLiveImage) {
        stage.myLiveImage->togglePauseProjection(paused);
    }
    if (stage.myMoviePlayer) {
        stage.myMoviePlayer->onRecastPause(paused);
    }
    emit changed();
}

void Replay::recastSeekComplete(double position)
{
    m_room.components()->myVoiceManager.recastSeekComplete(position);
    if (const auto &liveImage = m_room.components()->myImagesManager.myLiveImage) {
        liveImage->recastSeekComplete(position);
    }
    m_room.oslObj().mySoundManager().recastSeekComplete(position);
}

void Replay::requestPauseOrResume()
{
    // m_recastPaused stays as it is here; it changes in pauseRecast.
    m_room.oslObj().nc().call(m_recastPaused ? u"resumeRecast"_s : u"pauseRecast"_s);
}
