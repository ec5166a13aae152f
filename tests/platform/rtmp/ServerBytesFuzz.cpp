// Takes bytes as the chunks that a server sends, as all that a server sends from its handshake on, and as the
// payload of each kind of message. The chunk fuzzers give it their inputs (ChunkFuzzInput.h).

#include "platform/rtmp/ServerBytesFuzz.h"

#include "platform/amf/AmfReader.h"
#include "platform/rtmp/ChunkReader.h"
#include "platform/rtmp/FlvTags.h"
#include "platform/rtmp/RtmpCommand.h"
#include "platform/rtmp/RtmpProtocol.h"
#include "platform/rtmp/SharedObjectMessage.h"

namespace {

void require(bool condition)
{
    if (!condition) {
        std::abort();
    }
}

/// What has been read must come back the same from our writer, unless it then breaks a limit.
void readMessage(const RtmpMessage &message)
{
    if (const auto command = RtmpCommand::decode(message)) {
        const auto again = RtmpCommand::decode(command->toMessage());
        require(!again || again->arguments == command->arguments);
    }
    if (const auto object = SharedObjectMessage::decode(message)) {
        const auto again = SharedObjectMessage::decode(object->toMessage(AmfVersion::Amf3));
        require(!again || again->events.size() == object->events.size());
    }
    if (message.type == RtmpMessage::Type::Aggregate) {
        flv::unpack(message);
    }
}

std::pair<QList<RtmpMessage>, bool> joinChunks(const QByteArray &bytes, qsizetype pieceSize)
{
    QList<RtmpMessage> messages;
    ChunkReader reader;
    for (qsizetype position = 0; position < bytes.size() && !reader.hasFailed(); position += pieceSize) {
        reader.append(bytes.mid(position, pieceSize));
        while (const auto message = reader.next()) {
            messages.append(*message);
        }
    }
    return {messages, reader.hasFailed()};
}

/// Pieces of a few bytes cut headers at every place; bytes that an input stands for may run to tens of
/// megabytes, and are cut into no more than about this many pieces, so that what each costs stays in
/// proportion to its bytes and far within the fuzzer's time-out.
constexpr qsizetype MOST_PIECES = 1 << 16;

/// A size of piece from 1 up, chosen by the input, for bytes of the given size.
qsizetype pieceSize(qsizetype size, qsizetype sizes)
{
    return 1 + size % sizes + size / MOST_PIECES;
}

/// The size of each side's handshake.
constexpr qsizetype BOTH_HANDSHAKES_SIZE = 1 + 2 * 1536;

/// Plays the bytes to a client in pieces, and requires that all it answers reads back as chunks.
void converse(const QByteArray &bytes, qsizetype pieceSize)
{
    RtmpProtocol client(RtmpProtocol::Role::Client);
    client.send(RtmpCommand{QStringLiteral("connect"), {}, 1}.toMessage());
    QByteArray output;
    for (qsizetype position = 0; position < bytes.size() && !client.hasFailed(); position += pieceSize) {
        client.receive(bytes.mid(position, pieceSize));
        while (const auto message = client.next()) {
            readMessage(*message);
        }
        output += client.takeOutput();
    }
    ChunkReader answers;
    answers.append(output.mid(BOTH_HANDSHAKES_SIZE));
    while (answers.next()) {
    }
    require(!answers.hasFailed());
}

} // namespace

void fuzzServerBytes(const QByteArray &bytes)
{
    const auto whole = joinChunks(bytes, bytes.size());
    require(joinChunks(bytes, pieceSize(bytes.size(), 7)) == whole);
    for (const RtmpMessage &message : whole.first) {
        readMessage(message);
    }

    // A server's handshake is checked for its version alone, so any other bytes do for the rest of it.
    const QByteArray handshake = QByteArray(1, '\3') + QByteArray(BOTH_HANDSHAKES_SIZE - 1, '\0');
    converse(handshake + bytes, pieceSize(bytes.size(), 1537));
    converse(bytes, bytes.size());

    using enum RtmpMessage::Type;
    for (const auto type : {Command, CommandAmf3, Data, SharedObject, SharedObjectAmf3, Aggregate}) {
        readMessage({type, 0, 0, bytes});
    }
    ByteReader in(bytes);
    AmfReader().readAmf3(in).toText();
}
