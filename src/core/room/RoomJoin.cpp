/*
 * Connects the room state and the users list, waits until both have synchronised and then replays
 * the room state key by key. connectToSOs arms two flags, each first synchronisation clears one,
 * and the second to arrive calls processSOs. A timer then leads to replayRoomState, after which
 * single changes are followed as they come. close ends all of this when the room ends.
 */
#include "core/room/RoomJoin.h"

#include "core/Ostrelin.h"
#include "core/room/Room.h"
#include "core/room/RoomComponents.h"
#include "core/room/RoomProtocol.h"
#include "core/room/RoomStateDispatch.h"

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

/// Lets the first synchronisations settle.
constexpr auto ROOM_STATE_REPLAY_DELAY = 600ms;

} // namespace

RoomJoin::RoomJoin(Room &room)
    : m_room(room)
    , m_roomState_so(room.oslObj().nc(), u"roomState_so"_s, RemoteSharedObject::Persistence::Persistent)
    , m_tracker(m_roomState_so.data(), dispatch::handledKeys(),
                std::bind_front(dispatch::processRoomStateChange, std::ref(room)))
    , m_replayTimer(room.oslObj().clock(), ROOM_STATE_REPLAY_DELAY, Timer::Mode::Once,
                    [this] { replayRoomState(); })
{
    connect(&m_roomState_so, &RemoteSharedObject::synced, this, &RoomJoin::onRoomStateSynchronised);
}

void RoomJoin::connectToSOs(const Value &joinInfo)
{
    if (joinInfo.isRecord()) {
        takeJoinInfo(joinInfo);
    }
    // Both flags are set before either object connects, so an early synchronisation of one can't
    // pass for the completion of both.
    m_awaitsRoomState = true;
    m_awaitsUsers = true;
    const CallTable client = protocol::serverCalls(m_room);
    m_roomState_so.setClient(client);
    m_roomState_so.connect();
    m_room.components()->myUsersManager.join(client);
}

void RoomJoin::takeJoinInfo(const Value &joinInfo)
{
    RoomFacts &facts = m_room.oslObj().room();
    facts.projectionPreviouslyStarted = joinInfo["projectionPreviouslyStarted"].toBool();
    // A position of 0 or none at all counts as nothing to say, and an earlier value stays.
    if (const double position = joinInfo["initialRecastPosition"].numberOr(0); position != 0) {
        facts.initialRecastPosition = position;
    }
    const auto &moviePlayer = m_room.components()->myImagesManager.myMoviePlayer;
    if (const double position = joinInfo["initialMoviePosition"].numberOr(0); position != 0 && moviePlayer) {
        moviePlayer->setInitialMoviePosition(MoviePlayerComponent::Seconds(position));
    }
    if (const double position = joinInfo["initialAudioPosition"].numberOr(0); position != 0) {
        m_room.oslObj().mySoundManager().setInitialAudioPosition(SoundManager::Seconds(position));
    }
}

void RoomJoin::onUsersSynchronised()
{
    onSOConnected(m_awaitsUsers);
}

void RoomJoin::onRoomStateSynchronised(const ChangeList &changes)
{
    // Until the first replay, changes aren't handed on one by one, since replayAll will go through
    // the whole state anyway.
    if (m_followsChanges) {
        if (!changes.isEmpty() && changes.front().code == SharedObjectChange::Code::Change) {
            noticeGroupReplay();
        }
        m_tracker.onSyncRoomState(changes);
    }
    onSOConnected(m_awaitsRoomState);
}

void RoomJoin::onSOConnected(bool &isAwaited)
{
    // If the users come first, their flag falls but m_awaitsRoomState is still true, so nothing
    // starts. The room state then clears the second flag and starts the processing. On later
    // synchronisations exchange returns false, so the start time is set once for each join.
    if (std::exchange(isAwaited, false) && !m_awaitsRoomState && !m_awaitsUsers) {
        m_room.oslObj().room().startTime = m_room.oslObj().clock().elapsed();
        processSOs();
    }
}

void RoomJoin::processSOs()
{
    m_replayTimer.start();
    m_room.components()->myUsersManager.initializeUsersList();
}

void RoomJoin::replayRoomState()
{
    // Comes before the replay, so that the handlers of the keys already find the play mode and
    // record ID set.
    noticeGroupReplay();
    m_tracker.replayAll();
    m_followsChanges = true;
}

// The keys that follow must already know that they belong to a replay.
void RoomJoin::noticeGroupReplay()
{
    // The record ID is still empty just when the recording hasn't been taken up, which keeps this
    // from running for each change.
    if (roomState()["recordInfo"].isRecord() && m_room.oslObj().room().recordID.isEmpty()) {
        m_room.replay().setupRecastEnvironment(false);
    }
}

void RoomJoin::close()
{
    // Stopped first, so that a pending replay can't run against a closed room state.
    m_replayTimer.stop();
    m_followsChanges = false;
    m_roomState_so.close();
}
