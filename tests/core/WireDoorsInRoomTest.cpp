// What the server's calls may cost the client in a room: memory bounded by what the values take, however the
// bytes describe them. Each hostile call stands beside an ordinary one of about its size.

#include "devserver/media/Peer.h"
#include "platform/amf/AmfReader.h"
#include "platform/amf/AmfWriter.h"
#include "platform/rtmp/RtmpCommand.h"
#include "support/ClientTest.h"
#include "support/Heap.h"
#include "support/HeapPeak.h"

using namespace Qt::StringLiterals;

namespace {

constexpr double MEGABYTE = 1 << 20;
/// How far a hostile call's memory may stray from its twin's.
constexpr double LEEWAY = 48 * MEGABYTE;
/// A call that the client takes and does nothing with, so that only the reading costs.
constexpr auto IGNORED_CALL = "updateTimer";

void writeU29(ByteWriter &out, quint32 value)
{
    ByteWriter scratch;
    amf::writeAmf3(scratch, Value(static_cast<double>(value)));
    out.bytes(scratch.take().mid(1));
}

/// The call, with `amf3` as its one AMF3 argument.
RtmpMessage amf3Call(const QByteArray &amf3)
{
    ByteWriter out;
    out.u8(0);
    amf::writeAmf0Values(out, {QString::fromLatin1(IGNORED_CALL), 0, nullptr});
    out.u8(0x11).bytes(amf3);
    return {RtmpMessage::Type::CommandAmf3, 0, 0, out.take()};
}

RtmpMessage textCall(qsizetype size)
{
    return RtmpCommand{QString::fromLatin1(IGNORED_CALL), {QString(size, u'x')}}.toMessage();
}

/// An AMF0 associative array of a million keys, each with null.
RtmpMessage millionKeys()
{
    ByteWriter out;
    amf::writeAmf0Values(out, {QString::fromLatin1(IGNORED_CALL), 0, nullptr});
    constexpr int KEYS = 1'000'000;
    out.u8(0x08).u32(KEYS);
    for (int key = 0; key < KEYS; ++key) {
        out.shortText(QString::number(key)).u8(0x05);
    }
    out.shortText({}).u8(0x09);
    return {RtmpMessage::Type::Command, 0, 0, out.take()};
}

/// Twenty AMF3 objects of one class of 50,000 sealed names, all null: the names come once, in its traits.
RtmpMessage sharedTraits()
{
    constexpr quint32 NAMES = 50'000;
    constexpr quint32 OBJECTS = 20;
    ByteWriter out;
    out.u8(0x09);
    writeU29(out, OBJECTS << 1 | 1);
    out.u8(0x01);
    out.u8(0x0a);
    writeU29(out, NAMES << 4 | 0x3);
    out.u8(0x01); // No class name.
    for (quint32 name = 0; name < NAMES; ++name) {
        const QByteArray text = "n" + QByteArray::number(name);
        writeU29(out, text.size() << 1 | 1);
        out.bytes(text);
    }
    for (quint32 object = 0; object < OBJECTS; ++object) {
        if (object > 0) {
            out.u8(0x0a).u8(0x01); // The traits of the first.
        }
        out.bytes(QByteArray(NAMES, '\x01'));
    }
    return amf3Call(out.take());
}

/// AMF0 lists within lists, each claiming 16 million items, the innermost followed by nulls until a weight
/// beyond the limit: each makes room for as many items as the weight allows before any of them is read.
RtmpMessage nestedListsThatClaimMoreThanTheyHold()
{
    ByteWriter out;
    amf::writeAmf0Values(out, {QString::fromLatin1(IGNORED_CALL), 0, nullptr});
    for (int depth = 0; depth < AmfReader::MAX_DEPTH - 1; ++depth) {
        out.u8(0x0a).u32(0x00ff'ffff);
    }
    out.bytes(QByteArray(2 * AmfReader::MAX_WEIGHT / Value::VALUE_WEIGHT, '\x05'));
    return {RtmpMessage::Type::Command, 0, 0, out.take()};
}

class WireDoorsInRoom : public ClientTest
{
protected:
    void SetUp() override { client.enter(); }

    struct Cost
    {
        double peak;
        double kept;
    };

    Cost costOf(const RtmpMessage &message)
    {
        client.sync();
        const double before = heapBytesInUse();
        const HeapPeak peak;
        server.media().clients().front()->send(message);
        client.sync();
        return {peak.growth(), heapBytesInUse() - before};
    }
};

} // namespace

TEST_F(WireDoorsInRoom, ValuesCostWhatTheirWeightSaysHoweverTheBytesDescribeThem)
{
    const struct
    {
        const char *name;
        RtmpMessage hostile;
    } cases[] = {
        {"a million keys", millionKeys()},
        {"traits shared by twenty objects", sharedTraits()},
        {"nested lists that claim more than they hold", nestedListsThatClaimMoreThanTheyHold()},
    };
    for (const auto &[name, hostile] : cases) {
        const Cost twin = costOf(textCall(hostile.payload.size()));
        const Cost cost = costOf(hostile);
        EXPECT_LT(cost.peak, twin.peak + LEEWAY)
            << name << ", " << hostile.payload.size() / MEGABYTE << " MB";
        EXPECT_LT(cost.kept, twin.kept + LEEWAY) << name;
    }
    EXPECT_TRUE(client.app.nc().isConnected());
}
