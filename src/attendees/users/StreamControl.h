#pragma once

#include "attendees/users/UserStreams.h"
#include "platform/amf/Value.h"

class AppContext;
class RemoteSharedObject;

/// Starts and stops the other users' voices and cameras as their profiles change.
class StreamControl
{
public:
    StreamControl(AppContext &oslObj, const RemoteSharedObject &users_so, UserStreams &streams);

    /// Reacts to the fields that concern the user's stream, and passes over all others.
    void handleUserChanges(const QString &field, const Value &value, User &user);
    /// Refreshes the user's copy of the camera record.
    void updateShowingCamera(User &user) const;
    /// Ends the stream of a user who leaves the list.
    void release(User &user);

private:
    bool isOnAir(const User &user) const;
    bool isPhoneCaller() const;
    bool isHeldBack(const User &user, bool start) const;
    void copyFromSlot(User &user, const QString &field) const;
    void onSegmentChange(User &user);
    void onOffAirChange(User &user, bool offAir);
    void onSpeakingChange(User &user, bool on);
    void onShowingCameraChange(User &user, bool on);
    void handleStreamChange(User &user, UserStreams::DeviceKind kind, bool start, bool forcedStop = false);

    AppContext &m_oslObj;
    const RemoteSharedObject &m_users_so;
    UserStreams &m_streams;
};
