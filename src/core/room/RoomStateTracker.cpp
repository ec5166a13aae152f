/*
 * Compares the shared room state with a private copy of what was last passed on, and hands each
 * difference to the dispatch function. Both replayAll and onSyncRoomState go through pass, which
 * keeps that copy in step.
 */
#include "core/room/RoomStateTracker.h"

// The room state is kept by reference and read afresh at each change, so it must outlive the
// tracker.
RoomStateTracker::RoomStateTracker(const Value::Record &roomState, const QStringList &readKeys,
                                   Dispatch dispatch)
    : m_roomState(roomState)
    , m_readKeys(readKeys.begin(), readKeys.end())
    , m_dispatch(std::move(dispatch))
{
}

void RoomStateTracker::replayAll()
{
    // Gathered first, in the room state's order, as a handler may end the room and its state with it.
    QStringList readKeys;
    for (const auto &[key, value] : m_roomState) {
        if (m_readKeys.contains(key)) {
            readKeys.append(key);
        }
    }
    for (const QString &key : readKeys) {
        pass(key, false);
    }
}

void RoomStateTracker::onSyncRoomState(const ChangeList &changes)
{
    using enum SharedObjectChange::Code;

    bool wasCleared = false;
    for (const SharedObjectChange &change : changes) {
        const QString &key = change.name;
        if (change.code == Clear) {
            wasCleared = true;
        } else if (!m_readKeys.contains(key)) {
            continue;
        } else if (change.code != Reject && !wasCleared) {
            // Without a clear the change list is taken at its word: a key is passed on even if its
            // value equals the remembered one.
            pass(key, change.code == Delete);
        } else if (change.code != Reject && m_roomState.contains(key)
                   && m_roomState[key] != m_localRoomState[key]) {
            // After a clear the server sends the state again. A key remembered as 5 that returns
            // as 5 stays silent; one that returns as 6 is passed on.
            pass(key, false);
        }
    }
    // Keys lost in the clear have no entry of their own in the list. They are found last, as
    // remembered keys that the room state no longer holds.
    if (wasCleared) {
        for (const QString &key : m_localRoomState.keys()) {
            if (!m_roomState.contains(key)) {
                pass(key, true);
            }
        }
    }
}

void RoomStateTracker::pass(const QString &key, bool deleted)
{
    // A copy, so the handler's value stays valid if the handler changes the room state.
    const Value value = deleted ? Value() : m_roomState[key];
    if (deleted) {
        m_localRoomState.remove(key);
    } else {
        m_localRoomState.set(key, value);
    }
    m_dispatch(key, value, deleted);
}
