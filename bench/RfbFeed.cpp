/*
 * Plays a recording to one viewer over a loopback socket, in two phases. First greet sends the
 * version, and answer, counting the bytes received, sends each handshake reply and then the first
 * recorded message. After that the m_pace timer drives sendNext, once play has started it. Both
 * phases advance m_sent, so play belongs after hasStarted turns true.
 */
#include "RfbFeed.h"

#include <QtEndian>

using namespace Qt::StringLiterals;

namespace {

// The viewer's side of the greeting: its version (12 bytes), its choice of security (1) and whether it
// shares the desktop (1). Each of the server's answers waits for one of them.
constexpr qint64 VERSION_BYTES = 12;
constexpr qint64 SECURITY_CHOICE_END = VERSION_BYTES + 1;
constexpr qint64 CLIENT_INIT_END = SECURITY_CHOICE_END + 1;

template <typename Number>
QByteArray bigEndian(Number value)
{
    QByteArray bytes(sizeof(Number), Qt::Uninitialized);
    qToBigEndian(value, bytes.data());
    return bytes;
}

QByteArray serverInit(QSize frameSize)
{
    const QByteArray name = "Recorded share";
    // 32 bits a pixel, depth 24, little-endian, true colour, each channel up to 255, shifts 16, 8 and 0.
    const QByteArray pixelFormat = QByteArray::fromHex("20180001"
                                                       "00ff00ff00ff"
                                                       "100800"
                                                       "000000");
    return bigEndian(static_cast<quint16>(frameSize.width()))
           + bigEndian(static_cast<quint16>(frameSize.height())) + pixelFormat
           + bigEndian(static_cast<quint32>(name.size())) + name;
}

} // namespace

RfbFeed::RfbFeed(QSize frameSize, QList<devserver::ScreenMessage> recording)
    : m_frameSize(frameSize)
    , m_recording(std::move(recording))
{
    m_server.setMaxPendingConnections(1);
    if (!m_server.listen(QHostAddress::LocalHost)) {
        throw std::runtime_error("The feed found no port on loopback.");
    }
    connect(&m_server, &QTcpServer::newConnection, this, &RfbFeed::greet);
    connect(&m_pace, &QTimer::timeout, this, &RfbFeed::sendNext);
}

void RfbFeed::play(std::chrono::milliseconds interval)
{
    m_pace.start(interval);
}

void RfbFeed::greet()
{
    QTcpSocket *viewer = m_server.nextPendingConnection();
    // The first socket stays in m_viewer after a disconnect too, so later viewers are dropped.
    if (m_viewer) {
        viewer->deleteLater();
        return;
    }
    m_viewer = viewer;
    viewer->setParent(this);
    connect(viewer, &QTcpSocket::readyRead, this, &RfbFeed::answer);
    viewer->write("RFB 003.008\n");
}

void RfbFeed::answer()
{
    const qint64 before = m_received;
    m_received += m_viewer->readAll().size();
    // True only in the call in which the count crosses `end`, so each answer goes out once. A read
    // that takes the count from 12 to 14 crosses 13 and 14, and both answers follow in order.
    const auto reaches = [&](qint64 end) { return before < end && m_received >= end; };
    if (reaches(VERSION_BYTES)) {
        // One security type offered: none.
        m_viewer->write(QByteArray::fromHex("0101"));
    }
    if (reaches(SECURITY_CHOICE_END)) {
        // Version 3.8 awaits a security result even for type none; zero means success.
        m_viewer->write(bigEndian(quint32{0}));
    }
    if (reaches(CLIENT_INIT_END)) {
        m_viewer->write(serverInit(m_frameSize));
        sendNext();
    }
}

void RfbFeed::sendNext()
{
    // With three messages, answer sends the first, two ticks send the others, and the third tick
    // emits finished.
    if (m_sent == m_recording.size()) {
        m_pace.stop();
        emit finished();
        return;
    }
    m_viewer->write(m_recording[m_sent++].data);
}
