#pragma once

#include "attendees/users/UserStreams.h"
#include "media/KTNetStream.h"

#include <map>

/// Keeps the streams of the other users' voices and cameras, one for each user who has been heard or seen.
class VoiceManagerComponent : public QObject, public UserStreams
{
    Q_OBJECT

public:
    explicit VoiceManagerComponent(AppContext &oslObj);

    void getMicCam(User &user, DeviceKind kind, bool play, int volume) override;
    void removeStream(const QString &userID) override { m_incomingNSs.erase(userID); }
    void resetAll() override { m_incomingNSs.clear(); }
    KTNetStream *streamOf(const QString &userID) const override;

    /// Silences every voice, or gives each its normal volume back.
    void setSpeaker(bool on);
    /// These two reach only the recorded users of a replay.
    void togglePauseStreams(bool paused);
    void recastSeekComplete(double position);

    /// Numbers the streams of recorded users whose profiles bring no number.
    int recastStreamID = 0;

signals:
    /// The user whose camera goes with the slides has gained or lost video.
    void pptVideoChanged(const User &user, bool shown);

private:
    KTNetStream &addStream(User &user);
    void onIncomingNSStatus(KTNetStream &stream, const NetStatus &status);

    AppContext &m_oslObj;
    std::map<QString, std::unique_ptr<KTNetStream>> m_incomingNSs;
    int m_insufficientBWCount = 0;
};
