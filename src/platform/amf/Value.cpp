/*
 * Implements a 16-byte variant with script-like conversions between its types. Texts, byte arrays
 * and lists live in reference-counted blocks that copies share, while a record is built inside the
 * payload itself. The typed accessors give a static empty object on a type mismatch or a null
 * block, so the conversions, lookups and comparisons built on them need no checks of their own.
 * The type tag decides how the payload is read and destroyed, so the two must change together.
 */
#include "platform/amf/Value.h"

#include <QAtomicInt>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>
#include <ostream>

using namespace Qt::StringLiterals;

namespace {

constexpr double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();

// Blank text counts as 0 and anything unreadable as NaN: "0x1F" gives 31, a bare "0x" gives NaN.
// Hex digits that do not fit 64 bits give NaN too.
double numberFromText(QStringView text)
{
    text = text.trimmed();
    if (text.isEmpty()) {
        return 0;
    }
    bool ok = false;
    if (text.startsWith(u"0x", Qt::CaseInsensitive)) {
        const auto number = static_cast<double>(text.toULongLong(&ok, 16));
        return ok ? number : NOT_A_NUMBER;
    }
    if (text == u"Infinity" || text == u"-Infinity") {
        return std::copysign(std::numeric_limits<double>::infinity(), text[0] == u'-' ? -1 : 1);
    }
    // Qt also takes "inf" and "nan", which are words here.
    const double number = text.toDouble(&ok);
    return ok && std::isfinite(number) ? number : NOT_A_NUMBER;
}

// Plain digits serve from 1e-6 up to, but not including, 1e21; outside that, 1e-7 comes from Qt as
// "1e-07" and leaves as "1e-7". Negative zero reads "0".
QString textFromNumber(double number)
{
    if (std::isnan(number)) {
        return u"NaN"_s;
    }
    if (std::isinf(number)) {
        return number > 0 ? u"Infinity"_s : u"-Infinity"_s;
    }
    if (number == 0) {
        return u"0"_s;
    }
    if (std::abs(number) >= 1e-6 && std::abs(number) < 1e21) {
        return QString::number(number, 'f', QLocale::FloatingPointShortest);
    }
    // Qt pads the exponent to two digits.
    return QString::number(number, 'e', QLocale::FloatingPointShortest).replace("e-0"_L1, "e-"_L1);
}

bool isScalar(const Value &value)
{
    return value.isBool() || value.isNumber() || value.isText();
}

} // namespace

// A Record is built in the payload, so growth of Record can break this as well as a new member.
static_assert(sizeof(Value) == 16);

// The count starts at one for the Value that makes the block. There is no virtual destructor, so a
// block has to be deleted as its exact Held type.
struct Value::Shared
{
    QAtomicInt references{1};
};

template <typename Content>
struct Value::Held : Shared
{
    explicit Held(Content content)
        : content(std::move(content))
    {
    }

    Content content;
};

Value::Value() = default;

Value::Value(std::nullptr_t)
    : m_type(Type::Null)
{
}

// Empty text takes no block: a null pointer stands for it, and text() turns that back into an
// empty string. Bytes and lists do the same.
Value::Value(QString text)
    : m_type(Type::Text)
{
    m_shared = text.isEmpty() ? nullptr : new Held<QString>(std::move(text));
}

Value::Value(const char *utf8)
    : Value(QString::fromUtf8(utf8))
{
}

Value::Value(QByteArray bytes)
    : m_type(Type::Bytes)
{
    m_shared = bytes.isEmpty() ? nullptr : new Held<QByteArray>(std::move(bytes));
}

Value::Value(List list)
    : m_type(Type::List)
{
    m_shared = list.isEmpty() ? nullptr : new Held<List>(std::move(list));
}

Value::Value(Record record)
    : m_type(Type::Record)
{
    new (m_payload) Record(std::move(record));
}

// Overwrites the payload without releasing it and leaves the type tag alone, so both are the
// caller's task. Unless `other` is a record its payload is taken for a block pointer, so a number
// or a boolean must not come here.
void Value::copyShared(const Value &other)
{
    if (other.isRecord()) {
        new (m_payload) Record(other.record());
        return;
    }
    m_shared = other.m_shared;
    if (m_shared) {
        m_shared->references.ref();
    }
}

// Leaves the tag and the pointer as they were, so the caller must overwrite them or be done with
// the value; a second call would drop the count twice. The default case takes any other block for
// a list.
void Value::release()
{
    if (isRecord()) {
        std::launder(reinterpret_cast<Record *>(m_payload))->~Record();
    } else if (m_shared && !m_shared->references.deref()) {
        switch (m_type) {
        case Type::Text:
            delete static_cast<Held<QString> *>(m_shared);
            break;
        case Type::Bytes:
            delete static_cast<Held<QByteArray> *>(m_shared);
            break;
        default:
            delete static_cast<Held<List> *>(m_shared);
        }
    }
}

// The reference points into the shared block, so it must not outlive the values that hold that
// block.
const QString &Value::text() const
{
    static const QString empty;
    return isText() && m_shared ? static_cast<const Held<QString> *>(m_shared)->content : empty;
}

const QByteArray &Value::bytes() const
{
    static const QByteArray empty;
    return isBytes() && m_shared ? static_cast<const Held<QByteArray> *>(m_shared)->content : empty;
}

const Value::List &Value::list() const
{
    static const List empty;
    return isList() && m_shared ? static_cast<const Held<List> *>(m_shared)->content : empty;
}

const Value::Record &Value::record() const
{
    static const Record empty;
    return isRecord() ? *std::launder(reinterpret_cast<const Record *>(m_payload)) : empty;
}

// NaN and both zeros are false, as a comparison with NaN fails. Text is true unless empty, so "0"
// and "false" are true.
bool Value::toBool() const
{
    switch (type()) {
    case Type::Boolean:
        return m_boolean;
    case Type::Number:
        return std::abs(m_number) > 0;
    case Type::Text:
        return !text().isEmpty();
    default:
        return !isNothing();
    }
}

double Value::toNumber() const
{
    switch (type()) {
    case Type::Null:
        return 0;
    case Type::Boolean:
        return m_boolean ? 1 : 0;
    case Type::Number:
        return m_number;
    case Type::Text:
        return numberFromText(text());
    default:
        return NOT_A_NUMBER;
    }
}

// Wraps as 32-bit arithmetic does: 4294967295 gives -1, and -3.9 gives -3. The remainder is taken
// first because casting a double that does not fit the integer type is undefined.
qint32 Value::toInt32() const
{
    const double number = toNumber();
    if (!std::isfinite(number)) {
        return 0;
    }
    return static_cast<qint32>(static_cast<qint64>(std::fmod(number, 0x1p32)));
}

QString Value::toText() const
{
    switch (type()) {
    case Type::Undefined:
    case Type::Null:
        break;
    case Type::Boolean:
        return toBool() ? u"true"_s : u"false"_s;
    case Type::Number:
        return textFromNumber(toNumber());
    case Type::Text:
        return text();
    case Type::Bytes:
        return QString::fromUtf8(bytes());
    case Type::List: {
        QString joined;
        appendJoined(joined, MAX_JOINED_LENGTH);
        return joined;
    }
    case Type::Record:
        return u"[object Object]"_s;
    }
    return {};
}

// `length` bounds the whole text, not the part added here, so nested lists share one allowance.
// Without it, lists that hold the same block twice at every level would double the text with each
// level. [1, [2, null], 3] gives "1,2,,3".
void Value::appendJoined(QString &text, qsizetype length) const
{
    const List &items = list();
    for (auto item = items.begin(); item != items.end() && text.size() < length; ++item) {
        if (item != items.begin()) {
            text += u',';
        }
        if (item->isList()) {
            item->appendJoined(text, length);
        } else {
            const QString itemText = item->toText();
            text += QStringView(itemText).first(
                std::min(itemText.size(), std::max(length - text.size(), qsizetype{0})));
        }
    }
    text.truncate(length);
}

QByteArray Value::toBytes() const
{
    return bytes();
}

// A record gives its fields "0", "1" and so on up to the first gap: with "0", "1" and "3" the list
// has two items. A scalar gives an empty list.
Value::List Value::toList() const
{
    if (isList()) {
        return list();
    }
    List items;
    for (Value item = at(0); !item.isUndefined(); item = at(items.size())) {
        items.append(item);
    }
    return items;
}

// List items are named by the record's size so far, so the first becomes "0". Scalars give an
// empty record.
Value::Record Value::toRecord() const
{
    if (isRecord()) {
        return record();
    }
    Record fields;
    for (const Value &item : list()) {
        fields.set(QString::number(fields.size()), item);
    }
    return fields;
}

QString Value::textOr(const QString &fallback) const
{
    return isNothing() ? fallback : toText();
}

// Nothing is tested apart from NaN because Null converts to 0 and would otherwise hide the
// fallback. Empty text still gives 0.
double Value::readNumberOr(double fallback) const
{
    const double number = toNumber();
    return isNothing() || std::isnan(number) ? fallback : number;
}

// On a list the name must parse as a whole number, so "2" finds the third item and "length" gives
// Undefined.
Value Value::operator[](QAnyStringView name) const
{
    if (isRecord()) {
        return record()[name];
    }
    bool isIndex = false;
    const qsizetype index = isList() ? name.toString().toLongLong(&isIndex) : 0;
    return isIndex ? at(index) : Value();
}

// QList::value gives a default Value for an index out of range, negative ones included.
Value Value::at(qsizetype index) const
{
    if (isList()) {
        return list().value(index);
    }
    return isRecord() ? record()[QString::number(index)] : Value();
}

// `position` counts from zero. AmfReader passes the record's size before it adds the field, so
// both sides charge for the index from the same field on.
qsizetype Value::fieldWeight(qsizetype position)
{
    return FIELD_WEIGHT + (position < Record::MAX_UNINDEXED_FIELDS ? 0 : INDEX_WEIGHT);
}

// Counts a shared block again wherever it appears, as if each were a copy. AmfReader adds up the
// same constants while it reads, so a change here needs one there.
qsizetype Value::weight() const
{
    qsizetype total = VALUE_WEIGHT;
    switch (type()) {
    case Type::Text:
        return total + heldTextWeight(text().size());
    case Type::Bytes:
        return total + (bytes().isEmpty() ? 0 : HELD_WEIGHT + BLOCK_WEIGHT + bytes().size());
    case Type::List:
        total += HELD_WEIGHT + BLOCK_WEIGHT;
        for (const Value &item : list()) {
            total += item.weight();
        }
        return total;
    case Type::Record: {
        total += BLOCK_WEIGHT;
        qsizetype position = 0;
        for (const auto &[name, field] : record()) {
            total += fieldWeight(position++) + name.size() + field.weight();
        }
        return total;
    }
    default:
        return total;
    }
}

// Null equals Undefined but not 0. Scalars of unlike types meet as numbers, so "1" equals both 1
// and true, yet "1" and "1.0" differ as two texts. NaN does not equal itself here, unlike in
// operator==.
bool Value::looselyEquals(const Value &other) const
{
    if (isNothing() || other.isNothing()) {
        return isNothing() && other.isNothing();
    }
    if (isScalar(*this) && isScalar(other) && !(isText() && other.isText())) {
        return toNumber() == other.toNumber();
    }
    return *this == other;
}

bool Value::operator==(const Value &other) const
{
    if (type() != other.type()) {
        return false;
    }
    switch (type()) {
    case Type::Boolean:
        return m_boolean == other.m_boolean;
    case Type::Number:
        return m_number == other.m_number || (std::isnan(m_number) && std::isnan(other.m_number));
    case Type::Text:
        return text() == other.text();
    case Type::Bytes:
        return bytes() == other.bytes();
    case Type::List:
        // The same block is equal without a walk, which agrees with comparing the items because
        // NaN equals itself here.
        return m_shared == other.m_shared || list() == other.list();
    case Type::Record:
        return record() == other.record();
    default:
        return true;
    }
}

// Quotes set the text '1' apart from the number 1, and bytes show as hex, such as <00ff>. The
// separator is empty for the first member and a comma from then on.
std::ostream &operator<<(std::ostream &stream, const Value &value)
{
    const char *separator = "";
    switch (value.type()) {
    case Value::Type::Undefined:
        return stream << "undefined";
    case Value::Type::Null:
        return stream << "null";
    case Value::Type::Text:
        return stream << '\'' << value.toText().toStdString() << '\'';
    case Value::Type::Bytes:
        return stream << '<' << value.toBytes().toHex().toStdString() << '>';
    case Value::Type::List:
        stream << '[';
        for (const Value &item : value.toList()) {
            stream << std::exchange(separator, ", ") << item;
        }
        return stream << ']';
    case Value::Type::Record:
        stream << '{';
        for (const auto &[name, field] : value.toRecord()) {
            stream << std::exchange(separator, ", ") << name.toStdString() << ": " << field;
        }
        return stream << '}';
    default:
        return stream << value.toText().toStdString();
    }
}
