#pragma once

#include "platform/playback/ByteRate.h"
#include "platform/playback/FlvTagReader.h"
#include "platform/playback/MediaStream.h"
#include "platform/playback/Timeline.h"
#include "platform/rtmp/RtmpStream.h"

/// Plays a live or recorded stream of the media server: sound, pictures, data messages, or any mix of them.
///
/// The server's statuses are passed on as they come. When the connection is established again after a loss,
/// the stream goes on by itself: a live one from the present, a recorded one from the end of what it had
/// received.
class PlaybackStream : public MediaStream
{
    Q_OBJECT

public:
    // Starts of a play that are no position.
    static constexpr Seconds LIVE_ONLY = RtmpStream::LIVE_ONLY;
    /// The live stream of that name if there is one, else the recording from its beginning.
    static constexpr Seconds LIVE_OR_RECORDED = RtmpStream::LIVE_OR_RECORDED;

    PlaybackStream(AudioMixer &mixer, RtmpConnection &connection);

    /// Plays to the end, unpaused, in place of whatever was playing. `time()` counts from 0 again.
    void play(const QString &name, Seconds start = LIVE_OR_RECORDED);
    void stop() override;
    void seek(Seconds time) override;
    void setPaused(bool paused) override;
    void setBufferTime(Seconds time) override;

    /// How far what is heard lies behind the earliest that it could have arrived; 0 unless the play is live.
    Seconds liveDelay() const;
    /// The stream's own time at what plays now, as the server stamps it: for a live stream the publisher's,
    /// which a new play does not set back. 0 until something has come.
    Seconds mediaTime() const;
    /// As received, over the last second.
    qsizetype audioBytesPerSecond() const { return m_audioRate.perSecond(m_clock.elapsed()); }

private:
    /// What the server is doing for this stream.
    enum class Flow {
        Idle,
        Sending,
        Paused,
        /// It was made to stop, or the connection was lost. It must be asked again for the rest.
        CutOff,
        Complete,
    };

    struct DataMessage
    {
        QString name;
        CallArguments arguments;
    };

    bool isLive() const { return m_start == LIVE_ONLY; }
    std::chrono::milliseconds fileTime(std::chrono::milliseconds position) const;
    void startBuffering(std::chrono::milliseconds position);
    void request(std::chrono::milliseconds position);
    void anchorAt(std::chrono::milliseconds position);
    void regulateFlow();

    void onStatus(const NetStatus &status);
    void onLost();
    void onPacket(quint32 timestamp, std::optional<MediaPacket> packet);
    void onData(quint32 timestamp, const QString &name, const CallArguments &arguments);
    void onCue();
    bool isNewAfterPause(quint32 timestamp, MediaPacket::Kind kind);
    std::chrono::milliseconds place(quint32 timestamp);

    Clock &m_clock;
    RtmpStream m_wire;
    FlvTagReader m_tags;
    Timeline m_timeline;
    std::deque<DataMessage> m_waitingData;
    ByteRate m_audioRate;

    QString m_name;
    std::chrono::milliseconds m_start{0};
    Flow m_flow = Flow::Idle;
    /// The server plays from the beginning of the file, so there is no doubt what a seek's time counts from.
    bool m_canSeekOnWire = false;
    /// Until the server has answered them all, what arrives is from the old place.
    int m_unansweredSeeks = 0;
    std::map<MediaPacket::Kind, quint32> m_lastTimestamps;
    /// The last timestamp of each track that has not got past it since a pause.
    std::map<MediaPacket::Kind, quint32> m_beforePause;

    std::chrono::milliseconds m_lastArrival{0};
    /// The clock's time at position 0, by the packet that came the soonest.
    std::optional<std::chrono::milliseconds> m_liveOrigin;
};
