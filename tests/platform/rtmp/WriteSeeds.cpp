// Writes the inputs that the fuzzers start from: each vector to a file in the first folder given, with
// messages that break the chunk reader's bound, and, in the second, servers that say them to a connection; in
// the third, change lists of the room state.

#include "platform/amf/AmfWriter.h"
#include "platform/rtmp/ChunkFuzzInput.h"
#include "platform/rtmp/ChunkWriter.h"
#include "platform/rtmp/ConnectionFuzzInput.h"
#include "platform/rtmp/NetStatus.h"
#include "platform/rtmp/RemoteSharedObject.h"
#include "platform/rtmp/RoomStateFuzzInput.h"
#include "platform/rtmp/RtmpCommand.h"
#include "platform/rtmp/Vectors.h"

#include <QDataStream>
#include <QDir>

using namespace Qt::StringLiterals;
using namespace connectionfuzz;

namespace {

/// The stream that the connection fuzzer's client plays gets this id.
constexpr quint32 STREAM_ID = 1;
/// What the client asks for first once it is connected: the stream's id.
constexpr double STREAM_REQUEST = 2;

bool write(const QDir &folder, const QString &name, const QByteArray &bytes)
{
    QFile file(folder.filePath(name));
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

bool isStreamMessage(RtmpMessage::Type type)
{
    using enum RtmpMessage::Type;
    return type == Audio || type == Video || type == Data || type == DataAmf3 || type == Aggregate;
}

QByteArray chunks(const QList<RtmpMessage> &messages)
{
    ChunkWriter writer;
    ByteWriter out;
    for (const RtmpMessage &message : messages) {
        writer.write(out, message);
    }
    return out.take();
}

RtmpMessage asServerSends(const WireVector &vector)
{
    RtmpMessage message = vector.toMessage();
    message.streamId = isStreamMessage(message.type) ? STREAM_ID : 0;
    return message;
}

/// The replies of a tunnel, as the fuzzer reads them: each behind its kind and length.
QByteArray tunnelReplies(const QList<QByteArray> &bodies)
{
    QByteArray replies;
    QDataStream out(&replies, QIODevice::WriteOnly);
    for (const QByteArray &body : bodies) {
        out << REPLY << quint16(body.size());
        out.writeRawData(body.constData(), static_cast<int>(body.size()));
    }
    return replies;
}

/// A status of the connection itself, before the server has answered the connect and after.
bool writeStatuses(const QDir &folder, const QByteArray &handshake)
{
    bool isWritten = true;
    for (const QLatin1StringView code :
         {NetStatus::CONNECT_SUCCESS, NetStatus::CONNECT_CLOSED, NetStatus::CONNECT_REJECTED}) {
        const Value::Record info{{"level", "error"}, {"code", QString(code)}};
        const QByteArray status = chunks({RtmpCommand{u"onStatus"_s, {info}}.toMessage()});
        isWritten &= write(folder, code + u"-early"_s, SOCKET + handshake + status);
        isWritten &= write(folder, code + u"-late"_s, ACCEPTED + status);
    }
    return isWritten;
}

bool writeServers(const QDir &folder, const QList<WireVector> &vectors)
{
    QList<RtmpMessage> all{RtmpCommand{u"_result"_s, {STREAM_ID}, STREAM_REQUEST}.toMessage()};
    bool isWritten = true;
    for (int number = 0; const WireVector &vector : vectors) {
        ++number;
        if (vector.kind == "chunks"_L1) {
            isWritten &= write(folder, QString::number(number), ACCEPTED + vector.bytes);
        } else if (vector.isMessage()) {
            all.append(asServerSends(vector));
            isWritten &= write(folder, QString::number(number), ACCEPTED + chunks({all.first(), all.last()}));
        }
    }
    // The handshake of a server, its yes to the connect, and everything else after that.
    const QByteArray handshake = serverHandshake();
    const QByteArray yes = chunks({asServerSends(WireVector::named("connect result, objects"))});
    const QByteArray everything = chunks(all);
    isWritten &= write(folder, u"socket"_s, SOCKET + handshake + yes + everything);
    isWritten &= write(folder, u"accepted"_s, ACCEPTED + everything);
    isWritten &=
        write(folder, u"tunnel"_s,
              TUNNEL + tunnelReplies({"fuzz\n", '\1' + handshake, '\0' + yes, "\0"_ba, '\2' + everything}));
    isWritten &=
        write(folder, u"tunnel-accepted"_s, char(TUNNEL | ACCEPTED) + tunnelReplies({'\1' + everything}));
    return isWritten && writeStatuses(folder, handshake);
}

/// A record in AMF3 whose one field's name is longer than AMF0 can write, in a call that a client may write
/// back.
QByteArray longFieldName()
{
    const QByteArray name(ByteWriter::MAX_SHORT_TEXT_SIZE + 1, 'n');
    ByteWriter amf3;
    amf::writeAmf3(amf3, Value::Record{{QString::fromLatin1(name), 1}});
    ByteWriter payload;
    payload.u8(0);
    amf::writeAmf0Values(payload, {u"echo"_s, 0, nullptr});
    payload.u8(0x11).bytes(amf3.take());
    return chunks({{RtmpMessage::Type::CommandAmf3, 0, 0, payload.take()}});
}

/// Three messages of the greatest length under way at once, on chunk streams of their own, whose chunks take
/// turns until the reader's bound on unfinished bytes stops them.
QByteArray messagesPastTheBound()
{
    constexpr quint32 FIRST_CHUNK_STREAM = 3;
    constexpr int MESSAGES = 3;
    const QByteArray body(chunk::INITIAL_SIZE, 'x');
    ByteWriter beginnings;
    ByteWriter turn;
    for (quint32 id = FIRST_CHUNK_STREAM; id < FIRST_CHUNK_STREAM + MESSAGES; ++id) {
        beginnings.u8(id).u24(0).u24(RtmpMessage::MAX_PAYLOAD_SIZE).u8(quint8(RtmpMessage::Type::Video));
        beginnings.u32(qToLittleEndian(STREAM_ID)).bytes(body);
        turn.u8(quint8(chunk::Format::Bare) << 6 | id).bytes(body);
    }
    const QByteArray piece = turn.take();
    const qsizetype turns = ChunkReader::MAX_UNFINISHED_BYTES / (MESSAGES * body.size()) + 1;
    return chunkfuzz::repeated(beginnings.take(), piece, turns);
}

SharedObjectEvent change(const QString &key, const Value &value)
{
    return {SharedObjectEvent::Type::Change, key, value};
}

/// The events of one message of AMF3 events: a list of a thousand items, then a list of a thousand references
/// to it, which the reader's weight must stop.
QByteArray referencesToALongList()
{
    ByteWriter value;
    value.u8(0x11).u8(0x09).u16(0x8f51).u8(0x01); // A dense array of 1000, with no named entries.
    value.u8(0x09).u16(0x8f51).u8(0x01);
    value.bytes(QByteArray(1000, '\x01'));
    for (int item = 1; item < 1000; ++item) {
        value.u8(0x09).u8(0x02); // The list before, by reference.
    }
    ByteWriter event;
    event.shortText(u"a"_s).bytes(value.take());
    const QByteArray body = event.take();
    return ByteWriter()
        .u24(1 + 4 + body.size())
        .u8(static_cast<quint8>(SharedObjectEvent::Type::Change))
        .u32(body.size())
        .bytes(body)
        .take();
}

bool writeRoomStates(const QDir &folder)
{
    using roomstatefuzz::piece;
    using enum SharedObjectEvent::Type;

    QList<SharedObjectEvent> notes;
    QList<SharedObjectEvent> thirty;
    QList<SharedObjectEvent> removals;
    // Every change but the last is short: a handler that reads the last value for each would read far more.
    for (int time = 0; time < 20; ++time) {
        notes.append(change(u"notes"_s, QString(time < 19 ? 1 : 20'000, QChar(u'a' + time))));
    }
    for (int key = 0; key < 30; ++key) {
        thirty.append(change(QString::number(key), key));
        if (key < 26) {
            removals.append({Removed, QString::number(key)});
        }
    }
    QList<SharedObjectEvent> most;
    for (int key = 0; key <= RemoteSharedObject::MAX_KEYS; ++key) {
        most.append(change(QString::number(key), true));
    }
    Value::Record wide;
    for (int field = 0; field < 30; ++field) {
        wide.set(QString::number(field), Value::List{field});
    }
    const QList<SharedObjectEvent> lists{
        change(u"list"_s, Value::List{1, "a", Value::List{}, Value::Record{}}),
        change(u"wide"_s, wide),
        {Removed, u"list"_s}};
    // Every key that reaches a component, with a value of the kind that its owner reads, and then taken away.
    const QList<SharedObjectEvent> everyKey{
        change(u"announcement"_s, Value::Record{{"text", "Welcome"}, {"chatType", 1}, {"name", "Host"}}),
        change(u"attendeeChatDisabled"_s, 1),
        change(u"cobrowserInfo"_s, Value::Record{{"url", "http://www.localhost/"}}),
        change(u"collapseChatArea"_s, true),
        change(u"collapseRightSide"_s, true),
        change(u"curtain"_s, Value::Record{{"text", "Back soon"}, {"countDown", true}}),
        change(u"imageTabsLayout"_s, 2),
        change(u"imagesTabNavigatorID"_s, "myLiveImage"),
        change(u"imagesTabNavigator2ID"_s, "mySlideShow"),
        change(u"instantPollResults"_s, Value::Record{{"results", Value::List{3, 1}}}),
        change(u"movieInfo"_s, Value::Record{{"name", "movie"}, {"playing", true}}),
        change(u"mp_mouse"_s, Value::Record{{"x", 10}, {"y", 20}}),
        change(u"notes"_s, "<p><b>Notes</b> of the meeting</p>"),
        change(u"playBGMusic"_s, Value::Record{{"name", "tune"}}),
        change(u"popupHTMLInfo"_s,
               Value::Record{
                   {"url", "http://www.localhost/page"}, {"location", "r"}, {"wRatio", 0.5}, {"hRatio", -1}}),
        change(u"privatized"_s, true),
        change(u"projectionInfo"_s,
               Value::Record{{"userID", "1"}, {"w", 64}, {"h", 48}, {"bpp", 32}, {"useTightEncoding", true}}),
        change(u"qnaSession"_s, Value::Record{{"limit", 3}}),
        change(u"radioUrl"_s, "http://www.localhost/radio"),
        change(u"recastPaused"_s, true),
        change(u"roomActive"_s, false),
        change(u"roomClosingSoon"_s, true),
        change(u"runningInstantPoll"_s, Value::Record{{"question", "Which?"},
                                                      {"choices", Value::List{"One", "Two"}},
                                                      {"multiple", false}}),
        change(u"ss_fileInfo"_s, Value::Record{{"name", "slides"}, {"pages", 3}}),
        change(u"ss_curLocation"_s, 2),
    };
    QList<SharedObjectEvent> noKey;
    for (const SharedObjectEvent &event : everyKey) {
        noKey.append({Removed, event.name});
    }
    return write(folder, u"one-key-many-times"_s, piece({{}, false, notes}))
           && write(folder, u"every-key-of-the-room"_s,
                    piece({{}, false, everyKey}) + piece({{}, false, noKey}))
           && write(folder, u"removals-of-many-keys"_s,
                    piece({{}, false, thirty}) + piece({{}, false, removals}))
           && write(folder, u"lists"_s, piece({{}, false, lists}))
           && write(folder, u"most-keys"_s, piece({{}, false, most}))
           && write(folder, u"references-to-a-long-list"_s, referencesToALongList());
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 5) {
        return EXIT_FAILURE;
    }
    const QList<WireVector> vectors = WireVector::all();
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    const QDir servers(QString::fromLocal8Bit(argv[2]));
    const QDir roomStates(QString::fromLocal8Bit(argv[3]));
    const QDir bounds(QString::fromLocal8Bit(argv[4]));
    for (const QDir &made : {folder, servers, roomStates, bounds}) {
        made.mkpath(u"."_s);
    }
    bool isWritten = writeServers(servers, vectors) && writeRoomStates(roomStates)
                     && write(folder, u"long-field-name"_s, longFieldName())
                     && write(bounds, u"messages-past-the-bound"_s, messagesPastTheBound());
    for (int number = 0; const WireVector &vector : vectors) {
        isWritten &= write(folder, QString::number(++number), vector.bytes);
    }
    return isWritten ? EXIT_SUCCESS : EXIT_FAILURE;
}
