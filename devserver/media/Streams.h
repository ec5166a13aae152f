#pragma once

#include "devserver/media/MediaServer.h"
#include "devserver/media/Viewer.h"

namespace devserver {

/// What the server has to play, by stream name, and who is playing it.
class Streams : public QObject
{
    Q_OBJECT

public:
    /// A play command as it arrived.
    struct Play
    {
        QString name;
        std::chrono::milliseconds start; ///< Or RtmpStream::LIVE_ONLY or LIVE_OR_RECORDED.

        bool operator==(const Play &) const = default;
    };

    Streams(Clock &clock, MediaServer &media);

    void addRecording(const QString &name, const Packets &content) { m_recordings.insert(name, content); }
    /// Starts a live stream, in place of any of that name. It stays published when its content has run out.
    Broadcast &publish(const QString &name, const Packets &content = {},
                       Broadcast::Repeat repeat = Broadcast::Repeat::Once);
    void unpublish(const QString &name);

    /// These reach everyone who plays the name, now.
    void sendData(const QString &name, const QString &handler, const Value::List &arguments = {});
    void sendStatus(const QString &name, const NetStatus &status);

    const QList<Play> &plays() const { return m_plays; }
    /// How many streams are playing the name, or waiting for it.
    qsizetype viewerCount(const QString &name) const { return viewersOf(name).size(); }

private:
    using Viewers = std::map<quint32, Viewer>;

    void attend(Peer &client);
    void onMessage(Peer &client, Viewers &viewers, const RtmpMessage &message);
    void onCommand(Viewer &viewer, const RtmpCommand &command);
    void play(Viewer &viewer, const Play &request);
    QList<Viewer *> viewersOf(const QString &name) const;

    Clock &m_clock;
    QHash<QString, Packets> m_recordings;
    std::map<QString, Broadcast> m_broadcasts;
    std::map<const Peer *, std::unique_ptr<Viewers>> m_viewers;
    QList<Play> m_plays;
};

} // namespace devserver
