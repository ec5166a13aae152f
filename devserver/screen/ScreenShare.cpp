/*
 * Replays a recorded screen share to a room, with `m_position` as the count of messages sent or
 * lost so far. Live sharing runs from `start` through `sendUpdates`, `loseUpdates` or the timer of
 * `play`. A client that joins late asks for a full image, which is built from the messages up to
 * the number noted for it in `m_lastMissed`, and takes later updates like everybody else.
 * `startRecorded` is a separate path: it decodes the whole recording into a video stream and
 * leaves `m_position` alone.
 */
#include "devserver/screen/ScreenShare.h"

#include "devserver/Server.h"
#include "devserver/screen/ScreenVideo.h"
#include "screen/vnc/VNCScreen.h"

#include <QPointer>

using namespace Qt::StringLiterals;

namespace devserver {

namespace {

constexpr int SHARING_USER_ID = 7;
const QString PROJECTION_KEY = u"projectionInfo"_s;
const QString PROJECTION_OBJECT = u"projection_so"_s;

} // namespace

ScreenShare::ScreenShare(Server &server, const VNCClient::Settings &format, QList<ScreenMessage> recording)
    : m_server(server)
    , m_format(format)
    , m_recording(std::move(recording))
{
    // A client that joins after 5 messages has missed 1 to 5; the sixth reaches it by the ordinary
    // call.
    connect(&server.objects(), &SharedObjects::joined, this, [this](const QString &name, Peer &client) {
        if (name == PROJECTION_OBJECT) {
            m_lastMissed[&client] = m_position;
        }
    });
    // The media server holds these handlers without knowing about this object's lifetime, so they
    // check that it still exists. A position of 0 means that no share runs, and the call goes
    // unanswered.
    const QPointer self(this);
    server.media().onCall(u"getFullImage"_s, [self](Peer &client, const CallArguments &) {
        if (self && self->m_position > 0) {
            self->sendFullImage(client);
        }
    });
    server.media().onCall(u"getTightStatus"_s, [self](Peer &client, const CallArguments &arguments) {
        if (self && self->m_position > 0) {
            self->sendTightStatus(client, arguments[0].toInt32());
        }
    });
}

void ScreenShare::start()
{
    m_server.room().joinInfo.set("projectionPreviouslyStarted", true);
    m_server.room().state().set(PROJECTION_KEY, projectionInfo());
    m_position = 0;
    // The first message is the opening image, sent once the room state has announced the share.
    sendUpdates(1);
}

void ScreenShare::sendUpdates(qsizetype count)
{
    for (; count > 0 && m_position < m_recording.size(); --count) {
        const auto &[data, incremental, updateIndex] = m_recording[m_position++];
        m_server.media().callAll(u"vncData"_s, {data, incremental, updateIndex});
    }
}

void ScreenShare::loseUpdates(qsizetype count)
{
    // After 3 messages, losing 4 moves to 7. The next one sent is the eighth, and its own update
    // index shows the client the gap.
    m_position = std::min(m_position + count, m_recording.size());
}

void ScreenShare::play(std::chrono::milliseconds interval)
{
    // A new call replaces a timer that is still running. If nothing is left to send, the first
    // tick still stops the timer and emits `finished`.
    m_pace.emplace(m_server.clock(), interval, Timer::Mode::Repeating, [this] {
        sendUpdates(1);
        if (m_position == m_recording.size()) {
            m_pace->stop();
            emit finished();
        }
    });
    m_pace->start();
}

void ScreenShare::stop()
{
    m_pace.reset();
    // Back at 0, both catch-up calls go unanswered until the next `start`.
    m_position = 0;
    m_server.room().joinInfo.remove("projectionPreviouslyStarted");
    m_server.room().state().remove(PROJECTION_KEY);
}

void ScreenShare::startRecorded(const QString &recordID, int number, std::chrono::milliseconds startTime,
                                std::chrono::milliseconds interval, const Packets &pointerMoves)
{
    const QSize size = m_format.frameSize;
    Packets content{packets::data(0, u"onMetaData"_s,
                                  {Value::Record{{"width", size.width()}, {"height", size.height()}}})};
    ScreenVideo video;
    VNCClient decoder(m_server.clock());
    decoder.connect(m_format);
    quint32 time = 0;
    // Each message builds on the screen left by those before it, so one decoder takes them all in
    // order. Three messages at an interval of 100 ms give pictures at 0, 100 and 200.
    for (const auto &[data, incremental, updateIndex] : std::as_const(m_recording)) {
        decoder.vncData(data, incremental, updateIndex);
        content += packets::video(time, video.encode(decoder.screen()->screenData()));
        time += interval.count();
    }
    // Record "42" with number 1 is played as "42/projection_1". The stream is added before the
    // room state mentions it, so a client that reacts at once finds it.
    m_server.streams().addRecording(u"%1/projection_%2"_s.arg(recordID).arg(number),
                                    packets::merged(content, pointerMoves));

    Value::Record info = projectionInfo();
    info.merge({{"recastProjNo", number}, {"startTime", startTime.count()}});
    m_server.room().state().set(PROJECTION_KEY, info);
}

RtmpMessage ScreenShare::pointerMove(std::chrono::milliseconds time, QPoint position)
{
    return packets::data(time.count(), u"onMU"_s, {Value::Record{{"x", position.x()}, {"y", position.y()}}});
}

Value::Record ScreenShare::projectionInfo() const
{
    return {{"userID", SHARING_USER_ID},
            {"w", m_format.frameSize.width()},
            {"h", m_format.frameSize.height()},
            {"bpp", m_format.bitsPerPixel},
            {"useTightEncoding", m_format.useTightEncoding}};
}

/// All that the client has missed, in one message, is a full image with streams of its own and needs no
/// encoder.
void ScreenShare::sendFullImage(Peer &client)
{
    // A client with no note of its own gets everything up to now.
    const qsizetype updateIndex = m_lastMissed.value(&client, m_position);
    client.call(u"vncData"_s, {zlibStream(messagesUpTo(updateIndex)), false, updateIndex});
}

void ScreenShare::sendTightStatus(Peer &client, qint32 updateIndex)
{
    // The client names the update itself, and this replaces the number noted when it joined, so a
    // later full image ends at the same place as the status sent here.
    m_lastMissed[&client] = updateIndex;
    // A fresh decoder reads the same messages to arrive at the state that decompression has after
    // that update.
    VNCClient decoder(m_server.clock());
    decoder.connect(m_format);
    decoder.vncData(messagesUpTo(updateIndex), false, updateIndex);
    decoder.finishReading();

    Value::List arguments{updateIndex};
    for (const std::optional<QByteArray> &stream : decoder.tightStatus()) {
        // A missing stream goes as null, so that the others keep their places among the arguments.
        arguments += stream ? Value(*stream) : Value(nullptr);
    }
    m_server.object(PROJECTION_OBJECT).send(u"tightInflaters"_s, arguments);
}

QByteArray ScreenShare::messagesUpTo(qsizetype updateIndex) const
{
    QByteArray messages;
    // Index 3 takes the first three messages; an index past the end takes them all.
    for (const ScreenMessage &message : m_recording.mid(0, updateIndex)) {
        messages += message.data;
    }
    return messages;
}

} // namespace devserver
