/*
 * Turns a Value tree into AMF0 or AMF3 bytes by walking it depth first and appending to one
 * ByteWriter. The public functions pick a helper by the value's type, and the list and record
 * helpers call back into them for their members. Once the switch marker is out, everything beneath
 * that value stays AMF3. Failure is noted only in the ByteWriter, so hasFailed() has to be asked
 * before take(), which clears it.
 */
#include "platform/amf/AmfWriter.h"

#include <cmath>

namespace {

/// AMF3 integers have 29 bits and a sign.
constexpr double AMF3_INTEGER_LIMIT = 0x1p28;
/// An object that is no reference, with traits that are no reference: dynamic, nothing sealed.
constexpr quint32 AMF3_DYNAMIC_OBJECT = 0x0b;

template <typename Marker>
ByteWriter &writeMarker(ByteWriter &out, Marker marker)
{
    return out.u8(static_cast<quint8>(marker));
}

// Seven bits go in each byte, with the high bit set on all but the last; in the four-byte form the
// last byte holds eight. 300 becomes 0x82 0x2c.
void writeU29(ByteWriter &out, quint64 value)
{
    // Cuts a sign-extended negative to 29 bits: -1 becomes 0x1fffffff, which goes out as four 0xff
    // bytes.
    value &= 0x1fffffff;
    if (value >= 1 << 21) {
        out.u8(value >> 22 | 0x80).u8(value >> 15 | 0x80).u8(value >> 8 | 0x80).u8(value);
        return;
    }
    for (const int shift : {14, 7}) {
        if (value >> shift != 0) {
            out.u8(value >> shift | 0x80);
        }
    }
    out.u8(value & 0x7f);
}

// The low bit marks a definition rather than a reference, so five bytes get the header 11, and an
// empty run is the single byte 0x01.
void writeAmf3Sized(ByteWriter &out, QByteArrayView bytes)
{
    writeU29(out, bytes.size() << 1 | 1);
    out.bytes(bytes);
}

// NaN fails the range comparisons and goes out as a double, as do fractions and 268435456, the
// first whole number past the range.
void writeAmf3Number(ByteWriter &out, double number)
{
    const bool isInteger =
        number >= -AMF3_INTEGER_LIMIT && number < AMF3_INTEGER_LIMIT && std::trunc(number) == number;
    if (isInteger) {
        writeU29(writeMarker(out, Amf3Marker::Integer), static_cast<qint64>(number));
    } else {
        writeMarker(out, Amf3Marker::Double).f64(number);
    }
}

void writeAmf3List(ByteWriter &out, const Value::List &list)
{
    writeU29(writeMarker(out, Amf3Marker::Array), list.size() << 1 | 1);
    writeAmf3Sized(out, {}); // No named entries.
    for (const Value &item : list) {
        amf::writeAmf3(out, item);
    }
}

// A record {a: null} gives 0a 0b 01, then 03 61 for the name, 01 for the null and 01 for the end.
void writeAmf3Record(ByteWriter &out, const Value::Record &record)
{
    writeU29(writeMarker(out, Amf3Marker::Object), AMF3_DYNAMIC_OBJECT);
    writeAmf3Sized(out, {}); // No class name.
    for (const auto &[name, value] : record) {
        // The empty name ends the fields, so no field can bear it.
        if (!name.isEmpty()) {
            writeAmf3Sized(out, name.toUtf8());
            amf::writeAmf3(out, value);
        }
    }
    writeAmf3Sized(out, {});
}

// The limit counts UTF-8 bytes, not characters, as the length field does.
void writeAmf0Text(ByteWriter &out, const QByteArray &utf8)
{
    if (utf8.size() <= ByteWriter::MAX_SHORT_TEXT_SIZE) {
        writeMarker(out, Amf0Marker::Text).u16(utf8.size());
    } else {
        writeMarker(out, Amf0Marker::LongText).u32(utf8.size());
    }
    out.bytes(utf8);
}

void writeAmf0List(ByteWriter &out, const Value::List &list)
{
    writeMarker(out, Amf0Marker::Array).u32(list.size());
    amf::writeAmf0Values(out, list);
}

// A name too long for shortText fails the writer, though its value is still appended. An empty
// name needs no skipping here, since no value starts with the ObjectEnd marker.
void writeAmf0Record(ByteWriter &out, const Value::Record &record)
{
    writeMarker(out, Amf0Marker::Object);
    for (const auto &[name, value] : record) {
        amf::writeAmf0(out.shortText(name), value);
    }
    writeMarker(out.shortText({}), Amf0Marker::ObjectEnd);
}

} // namespace

void amf::writeAmf0(ByteWriter &out, const Value &value, AmfVersion version)
{
    // Has to come before the switch below, which has no case for bytes and would write them as
    // Undefined. Scalars stay AMF0 under either version.
    if (value.isBytes() || (version == AmfVersion::Amf3 && (value.isList() || value.isRecord()))) {
        writeAmf3(writeMarker(out, Amf0Marker::SwitchToAmf3), value);
        return;
    }
    switch (value.type()) {
    case Value::Type::Null:
        writeMarker(out, Amf0Marker::Null);
        break;
    case Value::Type::Boolean:
        writeMarker(out, Amf0Marker::Boolean).u8(value.toBool() ? 1 : 0);
        break;
    case Value::Type::Number:
        writeMarker(out, Amf0Marker::Number).f64(value.toNumber());
        break;
    case Value::Type::Text:
        writeAmf0Text(out, value.toText().toUtf8());
        break;
    case Value::Type::List:
        writeAmf0List(out, value.toList());
        break;
    case Value::Type::Record:
        writeAmf0Record(out, value.toRecord());
        break;
    default:
        writeMarker(out, Amf0Marker::Undefined);
    }
}

// Writes no count: a reader needs one written beforehand, as writeAmf0List does, or reads to the
// end of the bytes.
void amf::writeAmf0Values(ByteWriter &out, const Value::List &values, AmfVersion version)
{
    for (const Value &value : values) {
        writeAmf0(out, value, version);
    }
}

void amf::writeAmf3(ByteWriter &out, const Value &value)
{
    switch (value.type()) {
    case Value::Type::Undefined:
        writeMarker(out, Amf3Marker::Undefined);
        break;
    case Value::Type::Null:
        writeMarker(out, Amf3Marker::Null);
        break;
    case Value::Type::Boolean:
        writeMarker(out, value.toBool() ? Amf3Marker::True : Amf3Marker::False);
        break;
    case Value::Type::Number:
        writeAmf3Number(out, value.toNumber());
        break;
    case Value::Type::Text:
        writeAmf3Sized(writeMarker(out, Amf3Marker::Text), value.toText().toUtf8());
        break;
    case Value::Type::Bytes:
        writeAmf3Sized(writeMarker(out, Amf3Marker::Bytes), value.toBytes());
        break;
    case Value::Type::List:
        writeAmf3List(out, value.toList());
        break;
    case Value::Type::Record:
        writeAmf3Record(out, value.toRecord());
        break;
    }
}
