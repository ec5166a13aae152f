#pragma once

#include "devserver/media/Packets.h"
#include "devserver/screen/ScreenRecording.h"
#include "screen/vnc/VNCClient.h"

namespace devserver {

class Peer;
class Server;

/// A presenter who shares a recorded screen, and the media server's part in that.
///
///     ScreenShare share(server, {QSize(333, 251), 32, true}, parseScreenRecording(file));
///     share.start();
///     share.play(100ms);
///
/// It answers "getFullImage" and "getTightStatus" for as long as it lives. The recording must begin with its
/// opening image, so that a message's number is its place in it.
class ScreenShare : public QObject
{
    Q_OBJECT

public:
    ScreenShare(Server &server, const VNCClient::Settings &format, QList<ScreenMessage> recording);

    /// Puts the share into the room state and sends its opening image. Whoever comes later is told to catch
    /// up.
    void start();
    /// Sends the next updates now, as far as there are any.
    void sendUpdates(qsizetype count = std::numeric_limits<qsizetype>::max());
    /// The next updates reach nobody.
    void loseUpdates(qsizetype count);
    /// Sends the remaining updates one by one.
    void play(std::chrono::milliseconds interval);
    void stop();

    /// Puts the share into the room state as number `number` of a recording, in which it began at
    /// `startTime`. Its stream has a picture for each message, `interval` apart, and any `pointerMoves`.
    void startRecorded(const QString &recordID, int number, std::chrono::milliseconds startTime,
                       std::chrono::milliseconds interval, const Packets &pointerMoves = {});
    static RtmpMessage pointerMove(std::chrono::milliseconds time, QPoint position);

signals:
    /// `play` has sent the last update.
    void finished();

private:
    Value::Record projectionInfo() const;
    void sendFullImage(Peer &client);
    void sendTightStatus(Peer &client, qint32 updateIndex);
    QByteArray messagesUpTo(qsizetype updateIndex) const;

    Server &m_server;
    VNCClient::Settings m_format;
    QList<ScreenMessage> m_recording;
    /// The number of the last message sent or lost; 0 while the share does not run.
    qsizetype m_position = 0;
    /// For each client that is catching up, the last update that it does not hold.
    QHash<const Peer *, qsizetype> m_lastMissed;
    std::optional<Timer> m_pace;
};

} // namespace devserver
