#include "support/ReferencedText.h"

#include "platform/ByteWriter.h"
#include "platform/amf/AmfWriter.h"

using namespace Qt::StringLiterals;

namespace {

/// AMF3's variable-length integer of up to 29 bits.
void writeU29(ByteWriter &out, quint32 value)
{
    if (value < 0x80) {
        out.u8(value);
    } else if (value < 0x4000) {
        out.u8((value >> 7) | 0x80).u8(value & 0x7f);
    } else if (value < 0x200000) {
        out.u8((value >> 14) | 0x80).u8(((value >> 7) & 0x7f) | 0x80).u8(value & 0x7f);
    } else {
        out.u8((value >> 22) | 0x80).u8(((value >> 15) & 0x7f) | 0x80).u8(((value >> 8) & 0x7f) | 0x80);
        out.u8(value & 0xff);
    }
}

/// A text that is no reference; it takes the next place in the table of texts.
void writeInlineText(ByteWriter &out, const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    writeU29(out, static_cast<quint32>(utf8.size()) << 1 | 1);
    out.bytes(utf8);
}

constexpr quint8 AMF0_SWITCH_TO_AMF3 = 0x11;
constexpr quint8 INTEGER = 0x04;
constexpr quint8 DOUBLE = 0x05;
constexpr quint8 STRING = 0x06;
constexpr quint8 ARRAY = 0x09;
constexpr quint8 OBJECT = 0x0a;
/// Traits written inline: dynamic, no sealed members.
constexpr quint8 DYNAMIC_TRAITS = 0x0b;
constexpr quint8 EMPTY_TEXT = 0x01;
/// The texts' table: the name of the field is 0, the long text 1.
constexpr quint32 LONG_TEXT_REFERENCE = 1;

/// A list of `count` references to the long text; the first item writes the long text itself when given.
void writeReferences(ByteWriter &out, int count, const QString &firstItem = {})
{
    out.u8(ARRAY);
    writeU29(out, static_cast<quint32>(count) << 1 | 1);
    out.u8(EMPTY_TEXT);
    for (int item = 0; item < count; ++item) {
        out.u8(STRING);
        if (item == 0 && !firstItem.isNull()) {
            writeInlineText(out, firstItem);
        } else {
            writeU29(out, LONG_TEXT_REFERENCE << 1);
        }
    }
}

} // namespace

RtmpMessage chatLineOfReferences(const QString &field, const QString &text, int count, double msgID)
{
    ByteWriter out;
    amf::writeAmf0Values(out, {u"addMessage"_s, 0, nullptr});
    out.u8(AMF0_SWITCH_TO_AMF3).u8(OBJECT).u8(DYNAMIC_TRAITS).u8(EMPTY_TEXT);
    writeInlineText(out, field);
    writeReferences(out, count, text);
    for (const QString &other : {u"text"_s, u"authorName"_s}) {
        if (other != field) {
            writeInlineText(out, other);
            out.u8(STRING);
            writeInlineText(out, u"Pat"_s);
        }
    }
    writeInlineText(out, u"authorRole"_s);
    out.u8(INTEGER);
    writeU29(out, 1);
    writeInlineText(out, u"type"_s);
    out.u8(INTEGER);
    writeU29(out, 0);
    writeInlineText(out, u"msgID"_s);
    out.u8(DOUBLE).f64(msgID);
    out.u8(EMPTY_TEXT);
    return {RtmpMessage::Type::Command, 0, 0, out.take()};
}
