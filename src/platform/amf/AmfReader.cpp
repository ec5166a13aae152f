#include "platform/amf/AmfReader.h"

#include <algorithm>

namespace {

/// AMF3's integer: up to three bytes of seven bits, then one of eight.
quint32 readU29(ByteReader &in)
{
    quint32 value = 0;
    for (int i = 0; i < 3; ++i) {
        const quint8 byte = in.u8();
        value = value << 7 | (byte & 0x7f);
        if (byte < 0x80) {
            return value;
        }
    }
    return value << 8 | in.u8();
}

/// The low bit of an AMF3 header tells a definition from a reference to an earlier one.
bool isReference(quint32 header)
{
    return (header & 1) == 0;
}

template <typename Table>
typename Table::value_type tableEntry(ByteReader &in, const Table &table, std::size_t index)
{
    if (index >= static_cast<std::size_t>(table.size())) {
        in.fail();
        return {};
    }
    return table[index];
}

} // namespace

/// Reads a value that takes a place in `targets`. The place is taken before its members are read.
template <typename Read>
Value AmfReader::define(ByteReader &in, Targets &targets, const Read &read)
{
    const std::size_t index = targets.size();
    targets.emplace_back();
    addWeight(in, Value::BLOCK_WEIGHT);
    const qsizetype weightBefore = m_weight;
    const int deepestOutside = std::exchange(m_deepest, 0);

    reachDepth(in, ++m_depth);
    Value value = read();
    --m_depth;

    targets[index] = {value, m_weight - weightBefore, m_deepest - m_depth};
    m_deepest = std::max(m_deepest, deepestOutside);
    return value;
}

Value AmfReader::resolve(ByteReader &in, const Targets &targets, std::size_t index)
{
    const Target target = tableEntry(in, targets, index);
    if (!target.value) {
        in.fail();
        return {};
    }
    addWeight(in, target.weight);
    reachDepth(in, m_depth + target.height);
    return *target.value;
}

void AmfReader::reachDepth(ByteReader &in, int depth)
{
    if (depth > MAX_DEPTH) {
        in.fail();
    }
    m_deepest = std::max(m_deepest, depth);
}

void AmfReader::addWeight(ByteReader &in, qsizetype weight)
{
    m_weight += weight;
    if (m_weight + m_roomWeight > MAX_WEIGHT) {
        in.fail();
    }
}

/// Counts each byte as a character, which it may be.
QString AmfReader::readUtf8(ByteReader &in, qsizetype size)
{
    addWeight(in, Value::textWeight(size));
    return QString::fromUtf8(in.bytes(size));
}

Value AmfReader::readTextValue(ByteReader &in, qsizetype size)
{
    addWeight(in, size == 0 ? 0 : Value::HELD_WEIGHT);
    return readUtf8(in, size);
}

Value::List AmfReader::readRest(ByteReader &in)
{
    Value::List values;
    while (!in.atEnd()) {
        values.append(readAmf0(in));
    }
    return values;
}

Value AmfReader::readAmf0(ByteReader &in)
{
    addWeight(in, Value::VALUE_WEIGHT);
    const auto fields = [&] { return readAmf0Fields(in); };
    switch (static_cast<Amf0Marker>(in.u8())) {
    case Amf0Marker::Undefined:
    case Amf0Marker::Unsupported:
        return {};
    case Amf0Marker::Null:
        return nullptr;
    case Amf0Marker::Boolean:
        return in.u8() != 0;
    case Amf0Marker::Number:
        return in.f64();
    case Amf0Marker::Date: {
        const double time = in.f64();
        in.skip(2); // The time zone.
        return time;
    }
    case Amf0Marker::Text:
        return readTextValue(in, in.u16());
    case Amf0Marker::LongText:
    case Amf0Marker::Xml:
        return readTextValue(in, in.u32());
    case Amf0Marker::Object:
        return define(in, m_amf0Targets, fields);
    case Amf0Marker::TypedObject:
        in.skip(in.u16());
        return define(in, m_amf0Targets, fields);
    case Amf0Marker::Map:
        in.skip(4); // A count that some servers get wrong; the end marker decides.
        return define(in, m_amf0Targets, fields);
    case Amf0Marker::Array:
        return define(in, m_amf0Targets, [&] { return readAmf0Items(in); });
    case Amf0Marker::Reference:
        return resolve(in, m_amf0Targets, in.u16());
    case Amf0Marker::SwitchToAmf3:
        return readAmf3(in);
    default:
        in.fail();
        return {};
    }
}

Value::Record AmfReader::readAmf0Fields(ByteReader &in)
{
    Value::Record record;
    while (in.ok()) {
        const QString name = readUtf8(in, in.u16());
        if (name.isEmpty() && static_cast<Amf0Marker>(ByteReader(in).u8()) == Amf0Marker::ObjectEnd) {
            in.skip(1);
            break;
        }
        addWeight(in, Value::fieldWeight(record.size()));
        record.set(name, readAmf0(in));
    }
    return record;
}

/// Makes room for as many items as the list says it holds, when the bytes left and the weight allowed could
/// hold them, so that a long list is not copied as it grows. The room is memory taken, and counts in the
/// weight until its items fill it: lists within lists that claim more than they hold would otherwise each
/// make room for all that the weight allows before any item is read.
template <typename ReadItem>
Value::List AmfReader::readItems(quint32 count, ByteReader &in, const ReadItem &readItem)
{
    const qsizetype allowed = std::max(MAX_WEIGHT - m_weight - m_roomWeight, qsizetype{0});
    qsizetype room = std::min({static_cast<qsizetype>(count), in.remaining(), allowed / Value::VALUE_WEIGHT});
    Value::List items;
    items.reserve(room);
    m_roomWeight += room * Value::VALUE_WEIGHT;
    for (; count > 0 && in.ok(); --count) {
        // The item takes the weight of its room.
        if (room > 0) {
            --room;
            m_roomWeight -= Value::VALUE_WEIGHT;
        }
        items.append(readItem());
    }
    m_roomWeight -= room * Value::VALUE_WEIGHT;
    return items;
}

Value AmfReader::readAmf0Items(ByteReader &in)
{
    addWeight(in, Value::HELD_WEIGHT);
    return readItems(in.u32(), in, [&] { return readAmf0(in); });
}

Value AmfReader::readAmf3(ByteReader &in)
{
    addWeight(in, Value::VALUE_WEIGHT);
    const auto marker = static_cast<Amf3Marker>(in.u8());
    switch (marker) {
    case Amf3Marker::Undefined:
        return {};
    case Amf3Marker::Null:
        return nullptr;
    case Amf3Marker::False:
        return false;
    case Amf3Marker::True:
        return true;
    case Amf3Marker::Integer:
        return static_cast<qint32>(readU29(in) << 3) >> 3; // Extends the sign.
    case Amf3Marker::Double:
        return in.f64();
    case Amf3Marker::Text: {
        QString text = readAmf3Text(in);
        addWeight(in, text.isEmpty() ? 0 : Value::HELD_WEIGHT);
        return text;
    }
    case Amf3Marker::XmlDocument:
    case Amf3Marker::Date:
    case Amf3Marker::Array:
    case Amf3Marker::Object:
    case Amf3Marker::Xml:
    case Amf3Marker::Bytes:
        break;
    default:
        in.fail();
        return {};
    }
    const quint32 header = readU29(in);
    if (isReference(header)) {
        return resolve(in, m_amf3Targets, header >> 1);
    }
    return define(in, m_amf3Targets, [&] { return readAmf3Target(marker, header >> 1, in); });
}

Value AmfReader::readAmf3Target(Amf3Marker marker, quint32 header, ByteReader &in)
{
    switch (marker) {
    case Amf3Marker::Date:
        return in.f64();
    case Amf3Marker::Array:
        return readAmf3Array(header, in);
    case Amf3Marker::Object:
        return readAmf3Object(header, in);
    case Amf3Marker::Bytes:
        addWeight(in, header == 0 ? 0 : Value::HELD_WEIGHT + header);
        return in.bytes(header).toByteArray();
    default:
        return readTextValue(in, header);
    }
}

Value AmfReader::readAmf3Array(quint32 count, ByteReader &in)
{
    addWeight(in, Value::HELD_WEIGHT);
    const Value::Record named = readAmf3Fields(in);
    Value::List items = readItems(count, in, [&] { return readAmf3(in); });
    if (named.isEmpty()) {
        return items;
    }
    Value::Record record = Value(items).toRecord();
    record.merge(named);
    return record;
}

Value AmfReader::readAmf3Object(quint32 header, ByteReader &in)
{
    const Traits traits = readTraits(header, in);
    if (traits.sealedNames.isEmpty() && traits.isDynamic) {
        return readAmf3Fields(in);
    }
    Value::Record record;
    for (const QString &name : traits.sealedNames) {
        addWeight(in, Value::fieldWeight(record.size()) + name.size());
        const Value value = readAmf3(in);
        if (!in.ok()) {
            return {};
        }
        record.set(name, value);
    }
    if (traits.isDynamic) {
        record.merge(readAmf3Fields(in));
    }
    return record;
}

Value::Record AmfReader::readAmf3Fields(ByteReader &in)
{
    Value::Record record;
    for (QString name = readAmf3Text(in); !name.isEmpty() && in.ok(); name = readAmf3Text(in)) {
        addWeight(in, Value::fieldWeight(record.size()));
        record.set(name, readAmf3(in));
    }
    return record;
}

AmfReader::Traits AmfReader::readTraits(quint32 header, ByteReader &in)
{
    if (isReference(header)) {
        return tableEntry(in, m_traits, header >> 1);
    }
    if ((header & 2) != 0) {
        in.fail(); // A class with a private format, whose length cannot be known.
    }
    Traits traits{.sealedNames = {}, .isDynamic = (header & 4) != 0};
    readAmf3Text(in); // The class name.
    for (quint32 left = header >> 3; left > 0 && in.ok(); --left) {
        addWeight(in, Value::VALUE_WEIGHT);
        traits.sealedNames.append(readAmf3Text(in));
    }
    m_traits.append(traits);
    return traits;
}

QString AmfReader::readAmf3Text(ByteReader &in)
{
    const quint32 header = readU29(in);
    if (isReference(header)) {
        QString text = tableEntry(in, m_texts, header >> 1);
        addWeight(in, text.size());
        return text;
    }
    const quint32 size = header >> 1;
    return size == 0 ? QString() : m_texts.emplace_back(readUtf8(in, size));
}
