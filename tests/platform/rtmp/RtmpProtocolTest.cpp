/*
 * Feeds the RTMP protocol code with bytes in memory, without a socket, and compares the messages
 * it yields and the answers it writes. The server's side is built by a chunk writer, or byte by
 * byte where a test needs a particular header. It then goes through one helper, which puts a
 * handshake in front, cuts the whole into pieces, drains the messages after each piece and finally
 * decodes the client's own output.
 */
#include "platform/rtmp/RtmpProtocol.h"

#include "platform/rtmp/RtmpCommand.h"
#include "platform/rtmp/SharedObjectMessage.h"
#include "platform/rtmp/Vectors.h"
#include "support/Printers.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using Messages = QList<RtmpMessage>;
using MessageType = RtmpMessage::Type;

// One version byte and two blocks of 1536 bytes: 1 + 2 * 1536. The client's handshake is as long,
// so feedClient skips the same number in its output.
constexpr qsizetype SERVER_HANDSHAKE_SIZE = 3073;

/// What a client makes of the bytes that a server sends after its handshake.
struct Outcome
{
    Messages received;
    Messages answers;
    bool hasFailed = false;

    bool operator==(const Outcome &) const = default;
};

Outcome feedClient(const QByteArray &chunks, qsizetype pieceSize = 1 << 16)
{
    // The first 3 is the version. The rest is filler, which works because the client accepts any
    // content in the two blocks.
    const QByteArray bytes = QByteArray(SERVER_HANDSHAKE_SIZE, '\x03') + chunks;
    RtmpProtocol client(RtmpProtocol::Role::Client);
    Outcome outcome;
    for (qsizetype position = 0; position < bytes.size(); position += pieceSize) {
        client.receive(bytes.mid(position, pieceSize));
        while (const auto message = client.next()) {
            outcome.received.append(*message);
        }
    }
    ChunkReader answers;
    answers.append(client.takeOutput().mid(SERVER_HANDSHAKE_SIZE));
    while (const auto message = answers.next()) {
        outcome.answers.append(*message);
    }
    outcome.hasFailed = client.hasFailed();
    return outcome;
}

// One writer serves the whole list, so a ChunkSize message in it governs how the messages after it
// are cut, and their order matters.
QByteArray chunked(const Messages &messages)
{
    ChunkWriter writer;
    ByteWriter out;
    for (const RtmpMessage &message : messages) {
        writer.write(out, message);
    }
    return out.take();
}

RtmpMessage audioMessage(quint32 timestamp, const char *hex)
{
    return {MessageType::Audio, 1, timestamp, QByteArray::fromHex(hex)};
}

} // namespace

TEST(RtmpProtocol, ShakesHandsInThePlainFormBeforeItSendsAnything)
{
    RtmpProtocol client(RtmpProtocol::Role::Client);
    // Held back until the handshake is over: the greeting is 1 + 1536 bytes with no audio in it,
    // and the chunk comes out after the server's last block.
    client.send(audioMessage(0, "aa"));
    const QByteArray greeting = client.takeOutput();
    ASSERT_EQ(greeting.size(), 1537);
    EXPECT_EQ(greeting.at(0), 3);
    EXPECT_EQ(greeting.sliced(5, 4), QByteArray(4, '\0'));

    client.receive('\x03' + QByteArray(1536, 's'));
    EXPECT_EQ(client.takeOutput(), QByteArray(1536, 's'));
    client.receive(QByteArray(1536, '?'));
    EXPECT_EQ(client.takeOutput(), chunked({audioMessage(0, "aa")}));

    RtmpProtocol misdirected(RtmpProtocol::Role::Client);
    misdirected.receive("HTTP/1.1 400 Bad Request");
    EXPECT_TRUE(misdirected.hasFailed());
}

TEST(RtmpProtocol, ReadsChunksHoweverTheyAreSplit)
{
    const QByteArray picture = '\x13' + QByteArray(131, '\xaa');
    // The top two bits of a header's first byte say how much it leaves out. In the case of the
    // shorter headers, 04 is full and sets time 0x64 = 100; c4 repeats everything, the 100 now
    // serving as the delta, which gives 200; 84 brings a delta of 10, for 210, and the next c4
    // repeats it, for 220; 44 brings a delta of 5 and length 0, so an empty message at 225 is
    // complete without a body.
    const struct
    {
        const char *name;
        // Low bits of 0 in the first byte mean that one more byte names the chunk stream, and 1
        // that two do, low byte first, counted from 64. So 0001 and c10100 both mean 65, and
        // 010001 means 64 + 256 = 320.
        QByteArray bytes;
        Outcome expected;
    } cases[] = {
        {"extended timestamps",
         WireVector::named("extended timestamps").bytes,
         {{{MessageType::Video, 1, 0, picture},
           {MessageType::Video, 1, 16777472, picture},
           {MessageType::Video, 1, 33555200, picture}},
          {}}},
        {"connect reply",
         WireVector::named("chunked connect reply").bytes,
         {{WireVector::named("connect result, objects").toMessage()},
          {rtmp::controlMessage(MessageType::WindowSize, 5'000'000)}}},
        {"each shorter header, and an empty message",
         QByteArray::fromHex("04 000064 000001 08 01000000 a1  c4 a2  84 00000a a3  c4 a4"
                             "44 000005 000000 08"),
         {{audioMessage(100, "a1"), audioMessage(200, "a2"), audioMessage(210, "a3"), audioMessage(220, "a4"),
           audioMessage(225, "")},
          {}}},
        {"chunk streams 65 and 320 interleaved, 65 in both of its forms",
         QByteArray::fromHex("02 000000 000004 01 00000000 00000002"
                             "0001 000001 000003 08 01000000 a1a2  010001 000002 000003 08 01000000 b1b2"
                             "c10001 b3  c10100 a3"),
         {{audioMessage(2, "b1b2b3"), audioMessage(1, "a1a2a3")}, {}}},
        {"the message's time in place of the repeated delta, and an aborted message",
         QByteArray::fromHex("02 000000 000004 01 00000000 00000004"
                             "04 000010 000001 08 01000000 a0"
                             "44 ffffff 000005 08 01000000 a1a2a3a4  c4 01000010 a5"
                             "04 000007 000005 08 01000000 b1b2b3b4"
                             "02 000000 000004 02 00000000 00000004  c4 c1c2c3c4 c4 c5"),
         {{audioMessage(16, "a0"), audioMessage(0x1000010, "a1a2a3a4a5"), audioMessage(14, "c1c2c3c4c5")},
          {}}},
        {"bare headers that leave out the extended time",
         QByteArray::fromHex("02 000000 000004 01 00000000 00000004"
                             "04 ffffff 000005 08 01000000 01000000 a1a2a3a4  c4 a5"
                             "c4 b1b2b3b4  c4 b5"
                             "04 ffffff 000002 08 01000000 02000000 0200  c4 0201"),
         {{audioMessage(0x1000000, "a1a2a3a4a5"), audioMessage(0x2000000, "b1b2b3b4b5"),
           audioMessage(0x2000000, "0200"), audioMessage(0x4000000, "0201")},
          {}}},
        {"chunk size 0",
         QByteArray::fromHex("04 000000 000001 08 01000000 a1  02 000000 000004 01 00000000 00000000  c4 a2"),
         {{audioMessage(0, "a1")}, {}, true}},
        {"a header that repeats none", QByteArray::fromHex("c4 a1"), {{}, {}, true}},
        {"a header that lacks a length", QByteArray::fromHex("84 000001 a1"), {{}, {}, true}},
    };
    for (const auto &[name, bytes, expected] : cases) {
        // The step is 1 up to a size of 49 and grows from there, so small pieces cut the handshake
        // and the headers at every byte, while large sizes are sampled to save time.
        for (qsizetype pieceSize = 1; pieceSize <= SERVER_HANDSHAKE_SIZE + bytes.size();
             pieceSize += 1 + pieceSize / 50) {
            ASSERT_TRUE(feedClient(bytes, pieceSize) == expected) << name << ", in pieces of " << pieceSize;
        }
    }
}

TEST(RtmpProtocol, WritesChunksThatReadBack)
{
    // 0xffffff is the smallest time that needs the extended field, since the short field uses that
    // value as its marker. The four different bytes of the stream id would show a wrong byte
    // order.
    const RtmpMessage late{MessageType::Video, 0x01020304, 0xffffff, QByteArray(300, 'v')};
    const RtmpMessage exact{MessageType::Audio, 1, 5, QByteArray(2000, 'a')};
    EXPECT_EQ(
        feedClient(chunked({late, rtmp::controlMessage(MessageType::ChunkSize, 1000), exact, late})).received,
        (Messages{late, exact, late}));
}

TEST(RtmpProtocol, FailsBeforeUnfinishedMessagesFillTheMemory)
{
    const auto unfinished = [](int count, qsizetype chunkSize) {
        ByteWriter out;
        out.bytes(chunked({rtmp::controlMessage(MessageType::ChunkSize, chunkSize)}));
        for (int id = 0; id < count; ++id) {
            out.u8(1).u16(id).u24(0).u24(0xffffff).u8(9).u32(0).bytes(QByteArray(chunkSize, 'x'));
        }
        return out.take();
    };
    // Seven unfinished messages of 4 MiB hold 28 MiB and pass; nine hold 36 MiB and fail. The 5000
    // in the last check hold one byte each, so the client must also limit something other than the
    // bytes received.
    EXPECT_FALSE(feedClient(unfinished(7, 4 << 20)).hasFailed);
    EXPECT_TRUE(feedClient(unfinished(9, 4 << 20)).hasFailed);
    EXPECT_TRUE(feedClient(unfinished(5000, 1)).hasFailed);
}

TEST(RtmpProtocol, TakesAControlMessageOfAnotherLengthForChunksReadOutOfStep)
{
    using enum MessageType;
    const auto fails = [](MessageType type, qsizetype length) {
        return feedClient(chunked({{type, 0, 0, QByteArray(length, '\1')}})).hasFailed;
    };
    for (const MessageType type : {ChunkSize, Abort, Acknowledgement, WindowSize}) {
        EXPECT_FALSE(fails(type, 4)) << int(type);
        EXPECT_TRUE(fails(type, 0)) << int(type);
        EXPECT_TRUE(fails(type, 5)) << int(type);
    }
    EXPECT_FALSE(fails(PeerBandwidth, 4));
    EXPECT_FALSE(fails(PeerBandwidth, 5));
    EXPECT_TRUE(fails(PeerBandwidth, 6));
    EXPECT_FALSE(fails(UserControl, 2));
    EXPECT_FALSE(fails(UserControl, 10));
    EXPECT_TRUE(fails(UserControl, 1));
}

TEST(RtmpProtocol, AnswersPingsAndAcknowledgesEachWindowWithTheRunningTotal)
{
    EXPECT_EQ(feedClient(chunked({WireVector::named("ping").toMessage()})).answers,
              (Messages{{MessageType::UserControl, 0, 0, QByteArray::fromHex("0007b34da1c9")}}));
    EXPECT_EQ(rtmp::eventMessage(RtmpMessage::Event::BufferLength, {1, 20'000}),
              WireVector::named("set buffer length").toMessage());
    // Pings that come together are answered together, by the last.
    const Messages pings(1000, rtmp::eventMessage(RtmpMessage::Event::Ping, {1}));
    EXPECT_EQ(
        feedClient(chunked(pings + Messages{rtmp::eventMessage(RtmpMessage::Event::Ping, {2})})).answers,
        (Messages{rtmp::eventMessage(RtmpMessage::Event::Pong, {2})}));

    // The total includes the handshake: 3073 bytes and then the chunks make a little over 23,000,
    // enough for two windows of 10,000 but not three. Pieces of 100 bytes let the count land
    // exactly on 10,000 and 20,000; larger ones could overshoot and change the totals.
    const QByteArray bytes = chunked({rtmp::controlMessage(MessageType::WindowSize, 10'000),
                                      {MessageType::Video, 1, 0, QByteArray(20'000, 'v')}});
    EXPECT_EQ(feedClient(bytes, 100).answers,
              (Messages{rtmp::controlMessage(MessageType::Acknowledgement, 10'000),
                        rtmp::controlMessage(MessageType::Acknowledgement, 20'000)}));
}

TEST(RtmpProtocol, SendsNothingRatherThanCutTheNameOfAField)
{
    for (const qsizetype size : {ByteWriter::MAX_SHORT_TEXT_SIZE, ByteWriter::MAX_SHORT_TEXT_SIZE + 1}) {
        const QString name(size, u'n');
        const Value record = Value::Record{{name, 1}};
        const RtmpMessage command = RtmpCommand{u"setProperty"_s, {record}}.toMessage();
        const RtmpMessage object =
            SharedObjectMessage{u"so"_s, false, {{SharedObjectEvent::Type::Change, name, 1}}}.toMessage(
                AmfVersion::Amf0);
        const bool fits = size == ByteWriter::MAX_SHORT_TEXT_SIZE;
        const Messages sent = feedClient(chunked({command, object})).received;
        // One character past the limit, neither message leaves a single byte behind. The assertion
        // also guards the indexing of sent below.
        ASSERT_EQ(sent.size(), fits ? 2 : 0) << size;
        if (fits) {
            EXPECT_EQ(RtmpCommand::decode(sent[0])->arguments, Value::List{record});
            EXPECT_EQ(SharedObjectMessage::decode(sent[1])->events.value(0).name, name);
        }
    }
}

TEST(RtmpProtocol, ReadsTheStreamsOfAServerThatGivesEachChunkStreamsOfItsOwn)
{
    // Ten thousand streams come and go, each on a chunk stream of its own; the connection's own chunk stream
    // goes on with short headers throughout.
    constexpr int STREAMS = 10'000;
    ByteWriter out;
    Messages expected;
    for (quint32 stream = 1; stream <= STREAMS; ++stream) {
        // The writer puts the high byte first, but the chunk stream number and the message stream
        // id travel low byte first, hence the swaps. Stream 1 becomes 01 00, which is chunk stream
        // 65.
        out.u8(1).u16(qbswap(static_cast<quint16>(stream))).u24(stream).u24(1).u8(8).u32(qbswap(stream));
        out.u8(0xb2);
        expected.append({MessageType::Audio, stream, stream, QByteArray(1, '\xb2')});
        if (stream % 1000 == 0) {
            // The first command, at stream 1000, has a full header; the nine later ones start with
            // 0x43 and leave out the stream id. The reader therefore has to remember chunk stream
            // 3 while a thousand others pass between two commands, even if it forgets finished
            // ones.
            out.u8(stream == 1000 ? 0x03 : 0x43).u24(0).u24(1).u8(20);
            if (stream == 1000) {
                out.u32(0);
            }
            out.u8(0x05);
            expected.append({MessageType::Command, 0, 0, QByteArray(1, '\x05')});
        }
    }
    const Outcome outcome = feedClient(out.take());
    EXPECT_FALSE(outcome.hasFailed);
    EXPECT_EQ(outcome.received, expected);
}
