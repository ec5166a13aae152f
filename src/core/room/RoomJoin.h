#pragma once

#include "core/room/RoomStateTracker.h"

class Room;

/// Joins the two room objects, and feeds the room state to the dispatch once both have synchronised.
class RoomJoin : public QObject
{
    Q_OBJECT

public:
    explicit RoomJoin(Room &room);

    /// Empty before the join and after the end.
    const Value::Record &roomState() const { return m_roomState_so.data(); }

    /// The server's word to join, with where the room's media stand.
    void connectToSOs(const Value &joinInfo);
    void onUsersSynchronised();
    /// Builds the users list now, and replays every key of the room state a little later.
    void processSOs();
    void close();

private:
    void takeJoinInfo(const Value &joinInfo);
    void onRoomStateSynchronised(const ChangeList &changes);
    void onSOConnected(bool &isAwaited);
    void replayRoomState();
    void noticeGroupReplay();

    Room &m_room;
    RemoteSharedObject m_roomState_so;
    RoomStateTracker m_tracker;
    Timer m_replayTimer;
    bool m_awaitsRoomState = false;
    bool m_awaitsUsers = false;
    bool m_followsChanges = false;
};
