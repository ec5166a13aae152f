/*
 * Checks that the AMF reader restores what the writer produces in both versions, and that it
 * refuses broken or excessive input instead of crashing or using up memory. Valid bytes come from
 * the writer, and malformed ones are spelled out in hex or built by hand from markers. Nearly all
 * of it passes through readValues, which turns the reader's state into a value or nothing.
 */
#include "platform/amf/AmfReader.h"
#include "platform/amf/AmfWriter.h"

#include <gtest/gtest.h>

namespace {

std::optional<Value::List> readValues(const QByteArray &bytes)
{
    ByteReader in(bytes);
    const Value::List values = AmfReader().readRest(in);
    // Whether the bytes were well formed is known once everything has been read, and values from a
    // failed read are dropped.
    return in.ok() ? std::optional(values) : std::nullopt;
}

QByteArray written(const Value &value, AmfVersion version)
{
    ByteWriter out;
    amf::writeAmf0(out, value, version);
    return out.take();
}

/// AMF0 lists of which each refers `width` times to the one before it.
QByteArray chainOfReferences(int length, int width)
{
    ByteWriter out;
    amf::writeAmf0(out, Value::List());
    for (int previous = 0; previous < length - 1; ++previous) {
        // A list marker with its 32-bit count, then references by 16-bit index to the list before.
        // A chain of 3 lists with width 2 is an empty list, one naming it twice, and one naming
        // that twice: 4 empty lists when expanded.
        out.u8(0x0a).u32(width);
        for (int item = 0; item < width; ++item) {
            out.u8(0x07).u16(previous);
        }
    }
    return out.take();
}

} // namespace

TEST(Amf, ReadsBackWhatItWrites)
{
    const Value value = Value::Record{
        {"scalars", Value::List{Value(), nullptr, true, -1, 1e300, 0.5, "", "h\u00e9"}},
        {"bytes", QByteArray(3'000'000, 'x')},
        {"empty", Value::List{Value::Record(), Value::List()}},
    };
    for (const AmfVersion version : {AmfVersion::Amf0, AmfVersion::Amf3}) {
        EXPECT_TRUE(readValues(written(value, version)) == Value::List{value});
    }
}

TEST(Amf, RefusesWhatIsMalformed)
{
    // The last five claim huge counts or lengths in a few bytes, so a reader that reserved room
    // for them up front would run out of memory.
    const std::pair<const char *, const char *> cases[] = {
        {"unknown AMF0 marker", "04"},
        {"stray end of object", "09"},
        {"unknown AMF3 marker", "1120"},
        {"AMF0 reference to nothing", "070000"},
        {"AMF0 cycle", "03 000161 070000 000009"},
        {"AMF3 text reference to nothing", "11 0600"},
        {"AMF3 object reference to nothing", "11 0a02"},
        {"AMF3 traits reference to nothing", "11 0a01"},
        {"AMF3 class with a private format", "11 0a07 0341"},
        {"AMF0 list of four billion", "0a ffffffff 05"},
        {"AMF0 text of four gigabytes", "0c ffffffff 61"},
        {"AMF3 list of 268 million", "11 09 ffffffff 01 01"},
        {"AMF3 bytes of 268 megabytes", "11 0c ffffffff 00"},
        {"AMF3 class of 33 million fields", "11 0a fffffff3 01 0361"},
    };
    for (const auto &[name, hex] : cases) {
        EXPECT_FALSE(readValues(QByteArray::fromHex(hex))) << name;
    }
}

TEST(Amf, NestsSixtyFourDeepAndNoDeeper)
{
    // Lists and records take turns, so both kinds count towards the same depth of 64; one list
    // more around them is refused.
    Value nested = 1;
    for (int depth = 0; depth < 64; ++depth) {
        nested = depth % 2 == 0 ? Value(Value::List{nested}) : Value(Value::Record{{"a", nested}});
    }
    for (const AmfVersion version : {AmfVersion::Amf0, AmfVersion::Amf3}) {
        EXPECT_TRUE(readValues(written(nested, version)));
        EXPECT_FALSE(readValues(written(Value::List{nested}, version)));
    }
    // A million list headers, each inside the one before: the reader has to give up at its depth
    // limit, not when the stack is full.
    EXPECT_FALSE(readValues(QByteArray::fromHex("0a00000001").repeated(1'000'000)));
    EXPECT_TRUE(readValues(chainOfReferences(64, 1)));
    EXPECT_FALSE(readValues(chainOfReferences(65, 1)));
}

TEST(Amf, DefusesReferenceBombs)
{
    // Expanded, this is 10 to the power of 3 empty lists, and the next one 10 to the power of 11
    // from about 340 bytes.
    EXPECT_TRUE(readValues(chainOfReferences(4, 10)));
    EXPECT_FALSE(readValues(chainOfReferences(12, 10)));

    ByteWriter out;
    amf::writeAmf3(out.u8(0x11), QString(1'000'000, u'a'));
    const QByteArray text = out.take();
    const QByteArray reference = QByteArray::fromHex("11 0600");
    EXPECT_TRUE(readValues(text + reference.repeated(10)));
    EXPECT_FALSE(readValues(text + reference.repeated(1000)));
}
