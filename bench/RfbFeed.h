#pragma once

#include "devserver/screen/ScreenRecording.h"

#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

/// A remote framebuffer server on loopback for one viewer: it greets the viewer as version 3.8 with no
/// security, describes the frame, and then sends the recorded server messages, the first at once and the
/// others at a steady pace. What the viewer asks for is read and left unanswered.
class RfbFeed : public QObject
{
    Q_OBJECT

public:
    /// `frameSize` at 32 bits a pixel, little-endian, red in bits 16 to 23, blue in bits 0 to 7.
    RfbFeed(QSize frameSize, QList<devserver::ScreenMessage> recording);

    quint16 port() const { return m_server.serverPort(); }
    /// The viewer has been greeted and has the first message.
    bool hasStarted() const { return m_sent > 0; }
    /// Sends the others, one each `interval`.
    void play(std::chrono::milliseconds interval);

signals:
    /// `play` has sent the last message.
    void finished();

private:
    void greet();
    void answer();
    void sendNext();

    QTcpServer m_server;
    QPointer<QTcpSocket> m_viewer;
    QSize m_frameSize;
    QList<devserver::ScreenMessage> m_recording;
    qsizetype m_sent = 0;
    qint64 m_received = 0;
    QTimer m_pace;
};
