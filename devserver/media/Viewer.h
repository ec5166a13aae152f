#pragma once

#include "devserver/media/Broadcast.h"
#include "devserver/media/Peer.h"

namespace devserver {

/// The server's end of one of a client's streams.
class Viewer : public QObject
{
    Q_OBJECT

public:
    Viewer(Clock &clock, Peer &client, quint32 streamId);

    /// What is being played or waited for; empty when nothing is.
    QString name() const { return m_name; }
    bool isLive() const { return !m_name.isEmpty() && !m_recording; }

    /// Without a broadcast it waits for one.
    void playLive(const QString &name, Broadcast *broadcast);
    void onPublished(Broadcast &broadcast);
    void onUnpublished();

    /// Sends the recording at the pace of playback, a buffer's length ahead, with the recording's own
    /// timestamps. Play and seek go on from the next key frame, as real servers do.
    void playRecorded(const QString &name, const Packets &recording, std::chrono::milliseconds start);
    void seek(std::chrono::milliseconds position);

    void pause();
    /// Goes on after the last packet sent.
    void resume();
    void stop();
    void setBufferLength(std::chrono::milliseconds length);

    void send(RtmpMessage packet);
    void sendStatus(const NetStatus &status) { m_client.sendStatus(status, m_streamId); }
    /// Where the client should be in a recording.
    std::chrono::milliseconds position() const;

private:
    void begin(const QString &name);
    void follow(Broadcast &broadcast);
    void relay(const RtmpMessage &packet);
    void moveTo(std::chrono::milliseconds position);
    void sendDue();
    void notify(const char *code);
    void sendEvent(RtmpMessage::Event event);

    Clock &m_clock;
    Peer &m_client;
    quint32 m_streamId;
    QString m_name;
    bool m_isPaused = false;
    std::chrono::milliseconds m_bufferLength{100};

    QMetaObject::Connection m_subscription;
    bool m_awaitsKeyFrame = false;

    std::optional<Packets> m_recording;
    qsizetype m_next = 0;
    bool m_hasEnded = false;
    std::chrono::milliseconds m_anchorPosition{0}; ///< The position at m_anchorTime.
    std::chrono::milliseconds m_anchorTime{0};
    Timer m_timer;
};

} // namespace devserver
