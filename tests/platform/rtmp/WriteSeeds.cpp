// Writes the inputs that the fuzzers start from: each vector to a file in the first folder given, and, in the
// second, servers that say them to a connection.

#include "platform/rtmp/ChunkWriter.h"
#include "platform/rtmp/ConnectionFuzzInput.h"
#include "platform/rtmp/NetStatus.h"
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

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        return EXIT_FAILURE;
    }
    const QList<WireVector> vectors = WireVector::all();
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    const QDir servers(QString::fromLocal8Bit(argv[2]));
    folder.mkpath(u"."_s);
    servers.mkpath(u"."_s);
    bool isWritten = writeServers(servers, vectors);
    for (int number = 0; const WireVector &vector : vectors) {
        isWritten &= write(folder, QString::number(++number), vector.bytes);
    }
    return isWritten ? EXIT_SUCCESS : EXIT_FAILURE;
}
