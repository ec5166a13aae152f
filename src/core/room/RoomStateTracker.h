#pragma once

#include "platform/rtmp/RemoteSharedObject.h"

#include <QSet>

/// Turns the change lists of the room state into single changed keys. It remembers what it has passed on,
/// so that after a rejoin it passes on only what really changed meanwhile.
///
/// Only the keys that something reads are passed on and remembered: a clear, a message of a few bytes,
/// then costs those few keys however many others the room state holds.
class RoomStateTracker
{
public:
    using Dispatch = std::function<void(const QString &key, const Value &value, bool deleted)>;

    RoomStateTracker(const Value::Record &roomState, const QStringList &readKeys, Dispatch dispatch);

    /// Passes every key on as changed.
    void replayAll();
    void onSyncRoomState(const ChangeList &changes);

private:
    void pass(const QString &key, bool deleted);

    const Value::Record &m_roomState;
    const QSet<QString> m_readKeys;
    const Dispatch m_dispatch;
    Value::Record m_localRoomState;
};
