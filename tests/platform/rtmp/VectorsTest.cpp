/*
 * Decodes each vector, puts the result into words to compare with the vector's stated meaning, and
 * encodes it again to compare the bytes. readVector picks the reader by the vector's kind or
 * message type, and each reader returns a Reading with both the words and the bytes. Further tests
 * cut vectors short, complete a long text and unpack an aggregate.
 */
#include "platform/rtmp/Vectors.h"

#include "platform/amf/AmfReader.h"
#include "platform/amf/AmfWriter.h"
#include "platform/rtmp/FlvTags.h"
#include "platform/rtmp/RtmpCommand.h"
#include "platform/rtmp/SharedObjectMessage.h"
#include "support/Printers.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

/// What a vector reads as, in the words of its meaning, and the bytes that this is written back as.
struct Reading
{
    // A reader that fails returns {}, which therefore means "malformed" with no bytes, and matches
    // vectors whose stated meaning is that word.
    std::string meaning = "malformed";
    QByteArray written = {};
};

Reading readValueVector(const WireVector &vector)
{
    const bool isAmf3 = vector.kind == u"amf3";
    ByteReader in(vector.bytes);
    const Value value = isAmf3 ? AmfReader().readAmf3(in) : AmfReader().readAmf0(in);
    // Bytes left over after the value count as malformed too.
    if (!in.ok() || !in.atEnd()) {
        return {};
    }
    ByteWriter out;
    isAmf3 ? amf::writeAmf3(out, value) : amf::writeAmf0(out, value);
    return {testing::PrintToString(value), out.take()};
}

Reading readCommandVector(const RtmpMessage &message)
{
    const auto command = RtmpCommand::decode(message);
    if (!command) {
        return {};
    }
    // A data message has only a name before its arguments; a command also has a transaction id and
    // an object.
    const Value::List head = message.isData()
                                 ? Value::List{command->name}
                                 : Value::List{command->name, command->transactionId, command->object};
    return {testing::PrintToString(Value(head + command->arguments)),
            (message.isData() ? command->toDataMessage() : command->toMessage()).payload};
}

void describeEvent(std::ostream &text, const SharedObjectEvent &event)
{
    // Indexed by the event type's number, so the order matters; at() throws for a type above 11.
    constexpr std::array WORDS{"",        "use",    "release", "set",     "change", "set accepted",
                               "message", "status", "clear",   "removed", "remove", "use accepted"};
    text << WORDS.at(qToUnderlying(event.type));
    if (!event.name.isEmpty()) {
        text << ' ' << Value(event.name);
    }
    const bool isCall = event.type == SharedObjectEvent::Type::Message;
    // A message's value is a list of arguments, printed one by one. Any other value is wrapped in
    // a list of one, so that an array stays whole.
    for (const Value &value : isCall ? event.value.toList() : Value::List{event.value}) {
        if (!value.isUndefined()) {
            text << ", " << value;
        }
    }
}

Reading readSharedObjectVector(const RtmpMessage &message)
{
    const auto decoded = SharedObjectMessage::decode(message);
    if (!decoded) {
        return {};
    }
    std::ostringstream text;
    text << "object " << Value(decoded->name) << ", version " << decoded->version
         << (decoded->isPersistent ? ", persistent" : ", not persistent");
    // exchange hands out ": " before the first event and "; " before each later one, as in ": use;
    // clear". An object without events gets neither.
    for (const char *separator = ": "; const SharedObjectEvent &event : decoded->events) {
        describeEvent(text << std::exchange(separator, "; "), event);
    }
    // Written back in the AMF version it came in, or the bytes could not match.
    const bool isAmf3 = message.type == RtmpMessage::Type::SharedObjectAmf3;
    return {text.str(), decoded->toMessage(isAmf3 ? AmfVersion::Amf3 : AmfVersion::Amf0).payload};
}

/// Nothing for the kinds that have tests of their own.
std::optional<Reading> readVector(const WireVector &vector)
{
    if (vector.kind == u"amf0" || vector.kind == u"amf3") {
        return readValueVector(vector);
    }
    const RtmpMessage message = vector.toMessage();
    if (message.isCommand() || message.isData()) {
        return readCommandVector(message);
    }
    return message.isSharedObject() ? std::optional(readSharedObjectVector(message)) : std::nullopt;
}

} // namespace

TEST(WireVectors, ReadAsTheirMeaningAndAreWrittenAlike)
{
    QStringList others;
    for (const WireVector &vector : WireVector::all()) {
        SCOPED_TRACE(vector.name.toStdString());
        if (const auto reading = readVector(vector)) {
            EXPECT_EQ(reading->meaning, vector.meaning);
            EXPECT_TRUE(!vector.isWritten || reading->written == vector.bytes)
                << reading->written.toHex().data();
        } else if (vector.kind != u"message-8" && vector.kind != u"message-9") {
            others.append(vector.name);
        }
    }
    EXPECT_EQ(others.join(u';').toStdString(),
              "amf0 long string, 65536 bytes;set buffer length;ping;aggregate;"
              "extended timestamps;chunked connect reply");
}

TEST(WireVectors, CutShortAnywhereAreNeverTakenForWhole)
{
    for (const WireVector &vector : WireVector::all()) {
        // The byte goes before the read, so a vector of 3 bytes is tried with 2, 1 and 0.
        for (WireVector cut = vector; !cut.bytes.isEmpty();) {
            cut.bytes.chop(1);
            const auto reading = readVector(cut);
            // A vector that is malformed when whole may well read the same when cut, so it proves
            // nothing here.
            if (reading && vector.meaning != "malformed") {
                // A message that ends between two values is a shorter message; a value never is.
                ASSERT_NE(reading->meaning, vector.meaning) << vector.name.toStdString();
                ASSERT_TRUE(vector.isMessage() || reading->meaning == "malformed")
                    << vector.name.toStdString();
            }
        }
    }
}

TEST(WireVectors, LongTextTakesTheLongForm)
{
    // The vector holds only what precedes the text, whose 65536 bytes are one more than a 16-bit
    // length can tell. readVector does not take its kind, so readValueVector is called directly
    // and reads it as AMF0.
    WireVector vector = WireVector::named("amf0 long string, 65536 bytes");
    vector.bytes += QByteArray(65536, 'a');
    const Reading reading = readValueVector(vector);
    // Compared inside EXPECT_TRUE, so a failure does not print the whole text.
    EXPECT_TRUE(reading.meaning == '\'' + std::string(65536, 'a') + '\'');
    EXPECT_TRUE(reading.written == vector.bytes);
}

TEST(WireVectors, AggregateUnpacksOntoItsOwnTimeLine)
{
    RtmpMessage aggregate = WireVector::named("aggregate").toMessage();
    aggregate.streamId = 3;
    aggregate.timestamp = 500;
    // The first part takes the aggregate's own timestamp, 500, and the second keeps its distance
    // of 40 from it, giving 540. Both take stream id 3.
    const QList<RtmpMessage> expected{{RtmpMessage::Type::Video, 3, 500, '\x12' + QByteArray(9, '\xbb')},
                                      {RtmpMessage::Type::Video, 3, 540, '\x22' + QByteArray(9, '\xcc')}};
    EXPECT_EQ(flv::unpack(aggregate), expected);

    // The cut reaches into the second part only, yet the first, still whole, must not be returned
    // either.
    aggregate.payload.chop(5);
    EXPECT_TRUE(flv::unpack(aggregate).isEmpty());
}
