#pragma once

#include <QString>

class MediaStream;
class User;

/// What the users manager needs of whoever plays the other users' voices and cameras.
class UserStreams
{
public:
    enum DeviceKind { DEVICE_MIC, DEVICE_CAM, DEVICE_BOTH };

    virtual ~UserStreams() = default;

    /// A user's voice or camera has changed. `play` says whether the stream is to play at all, and `volume`
    /// is the new state of the media that `kind` names: 1 on, 0 off.
    virtual void getMicCam(User &user, DeviceKind kind, bool play, int volume) = 0;
    /// Closes and forgets the user's stream, if there is one. The user is about to be destroyed.
    virtual void removeStream(const QString &userID) = 0;
    /// Closes and forgets every stream. The users are about to be destroyed.
    virtual void resetAll() = 0;
    /// Null when the user has no stream.
    virtual MediaStream *streamOf(const QString &userID) const = 0;
};
