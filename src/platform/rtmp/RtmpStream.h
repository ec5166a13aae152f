#pragma once

#include "platform/rtmp/RtmpConnection.h"

#include <chrono>

/// The wire side of one playback stream: commands out; statuses, data and packets in. It neither buffers nor
/// decodes.
///
/// The stream gets its id from the server when it first plays, and commands wait for that id and for the
/// connection. A lost connection ends the play; the owner plays again when it likes, at the latest on
/// RtmpConnection::established(). The handler of any signal may close or destroy the stream.
class RtmpStream : public QObject
{
    Q_OBJECT

public:
    /// Starts of a play that are no position.
    static constexpr std::chrono::milliseconds LIVE_ONLY{-1000};
    static constexpr std::chrono::milliseconds LIVE_OR_RECORDED{-2000};

    explicit RtmpStream(RtmpConnection &connection);
    ~RtmpStream() override;

    /// Plays to the end, in place of whatever was playing. Packets of the earlier play may still arrive until
    /// the status "NetStream.Play.Start".
    void play(const QString &name, std::chrono::milliseconds start = LIVE_OR_RECORDED);
    /// The position is the timestamp that playback has reached. Some servers resume from there, others from
    /// the last packet that they sent.
    void pause(std::chrono::milliseconds position);
    void resume(std::chrono::milliseconds position);
    void seek(std::chrono::milliseconds position);
    /// Gives the id back. Nothing more is reported until the next play.
    void close();

    /// How far ahead of playback the server should send. It holds for later plays too.
    void setBufferLength(std::chrono::milliseconds length);

signals:
    void status(const NetStatus &status);
    /// A data message, such as "onMetaData" or "onPlayStatus". Timestamps are in milliseconds.
    void dataReceived(quint32 timestamp, const QString &name, const CallArguments &arguments);
    /// The packet begins with the byte that names its codec, and is never empty.
    void audioReceived(quint32 timestamp, const QByteArray &packet);
    void videoReceived(quint32 timestamp, const QByteArray &packet);

private:
    void command(const QString &name, const Value::List &arguments);
    void flush();
    void requestId();
    void onIdReply(quint32 id);
    void sendBufferLength();
    void onLost();
    void onMessage(const RtmpMessage &message);
    void report(const RtmpMessage &message);

    QPointer<RtmpConnection> m_connection;
    quint32 m_id = 0; ///< 0 while the stream has none.
    bool m_isAwaitingId = false;
    QList<RtmpCommand> m_waitingCommands;
    std::chrono::milliseconds m_bufferLength{100};
};
