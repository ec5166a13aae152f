#pragma once

#include "media/BufferRamp.h"
#include "media/CatchUpCheck.h"
#include "media/DelayCheck.h"
#include "platform/playback/PlaybackStream.h"

class User;
class VoiceManagerComponent;

/// The voice and camera of one other user. It plays while it has either; it keeps a live user's delay short,
/// and a recorded user in step with the replay.
class KTNetStream : public PlaybackStream
{
    Q_OBJECT

public:
    // The values of the preference hdVideoQuality.
    static constexpr int QUALITY_AUTO = 0;
    static constexpr int QUALITY_LO = 1;
    static constexpr int QUALITY_HI = 2;

    static constexpr std::chrono::seconds CHECKBANDWIDTH_INTERVAL{15};

    /// The user must outlive the stream.
    KTNetStream(AppContext &oslObj, VoiceManagerComponent &manager, User &user);

    User &user() const { return m_user; }
    void setHasAudio(bool hasAudio);
    void setHasVideo(bool hasVideo);

    /// The user's volume when nothing silences it. It applies at once.
    void setNormalVolume(double volume);
    void resetVolume(bool on);

    /// Sets the buffer time and restarts the delay check; without `play` it stops the check.
    void setBuffersAndCheckBW(bool play);
    /// Plays anew, from where a user of this kind starts.
    void playStream();
    /// Plays a recorded user from a place on the recording's clock, in milliseconds.
    void playStreamAt(double position);
    /// Plays anew after an error: at once the first time, and then at most once a second.
    void retry();
    /// Goes over to the lower quality for good, where the user offers one.
    void checkEmptyBuffer();
    void setPaused(bool paused) override;

signals:
    void metadataReceived(const QString &userID, const Value &metadata);

private:
    Value field(QAnyStringView name) const;
    bool offersTwoQualities() const;
    QString streamName() const;
    Seconds position() const { return m_initialPlayingPosition + time(); }

    void followMedia();
    void playFrom(Seconds start);
    void restartCatchUp(Seconds position);
    void onDataMessage(const QString &name, const CallArguments &arguments);
    void onDrift(const CatchUpCheck::Drift &drift);
    void checkBandwidth();

    AppContext &m_oslObj;
    VoiceManagerComponent &m_manager;
    User &m_user;
    bool m_hasAudio = false;
    bool m_hasVideo = false;
    double m_normalVolume = 0;
    Seconds m_listenerMaxBufferLength{0};
    QString m_latestPlayingStreamName;
    Seconds m_initialPlayingPosition{0};
    /// An error has come while the retry timer was running.
    bool m_wantsRetry = false;

    DelayCheck m_delayCheck;
    Timer m_checkBandwidthTimer;
    Timer m_activityTimer;
    Timer m_retryTimer;
    Timer m_lowerQualityTimer;
    CatchUpCheck m_catchUp;
    BufferRamp m_ramp;
};
