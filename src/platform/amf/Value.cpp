#include "platform/amf/Value.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <limits>
#include <ostream>

using namespace Qt::StringLiterals;

namespace {

constexpr double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();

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

Value::Value() = default;

Value::Value(std::nullptr_t)
    : m_content(std::in_place_type<std::nullptr_t>)
{
}

Value::Value(QString text)
    : m_content(std::move(text))
{
}

Value::Value(const char *utf8)
    : m_content(QString::fromUtf8(utf8))
{
}

Value::Value(QByteArray bytes)
    : m_content(std::move(bytes))
{
}

Value::Value(List list)
    : m_content(std::move(list))
{
}

Value::Value(Record record)
    : m_content(std::move(record))
{
}

bool Value::toBool() const
{
    switch (type()) {
    case Type::Boolean:
        return std::get<bool>(m_content);
    case Type::Number:
        return std::abs(std::get<double>(m_content)) > 0;
    case Type::Text:
        return !std::get<QString>(m_content).isEmpty();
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
        return std::get<bool>(m_content) ? 1 : 0;
    case Type::Number:
        return std::get<double>(m_content);
    case Type::Text:
        return numberFromText(std::get<QString>(m_content));
    default:
        return NOT_A_NUMBER;
    }
}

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
        return std::get<QString>(m_content);
    case Type::Bytes:
        return QString::fromUtf8(toBytes());
    case Type::List: {
        QString text;
        appendJoined(text, MAX_JOINED_LENGTH);
        return text;
    }
    case Type::Record:
        return u"[object Object]"_s;
    }
    return {};
}

void Value::appendJoined(QString &text, qsizetype length) const
{
    const List &items = std::get<List>(m_content);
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
    return isBytes() ? std::get<QByteArray>(m_content) : QByteArray();
}

Value::List Value::toList() const
{
    if (isList()) {
        return std::get<List>(m_content);
    }
    List items;
    for (Value item = at(0); !item.isUndefined(); item = at(items.size())) {
        items.append(item);
    }
    return items;
}

Value::Record Value::toRecord() const
{
    if (isRecord()) {
        return std::get<Record>(m_content);
    }
    Record record;
    if (const auto *list = std::get_if<List>(&m_content)) {
        for (const Value &item : *list) {
            record.set(QString::number(record.size()), item);
        }
    }
    return record;
}

QString Value::textOr(const QString &fallback) const
{
    return isNothing() ? fallback : toText();
}

double Value::readNumberOr(double fallback) const
{
    const double number = toNumber();
    return isNothing() || std::isnan(number) ? fallback : number;
}

Value Value::operator[](QAnyStringView name) const
{
    if (const auto *record = std::get_if<Record>(&m_content)) {
        return (*record)[name];
    }
    bool isIndex = false;
    const qsizetype index = isList() ? name.toString().toLongLong(&isIndex) : 0;
    return isIndex ? at(index) : Value();
}

Value Value::at(qsizetype index) const
{
    if (const auto *list = std::get_if<List>(&m_content)) {
        return list->value(index);
    }
    return isRecord() ? std::get<Record>(m_content)[QString::number(index)] : Value();
}

qsizetype Value::fieldWeight(qsizetype position)
{
    return FIELD_WEIGHT + (position < Record::MAX_UNINDEXED_FIELDS ? 0 : INDEX_WEIGHT);
}

qsizetype Value::weight() const
{
    qsizetype total = VALUE_WEIGHT;
    if (const auto *text = std::get_if<QString>(&m_content)) {
        total += textWeight(text->size());
    } else if (const auto *bytes = std::get_if<QByteArray>(&m_content)) {
        total += bytes->isEmpty() ? 0 : BLOCK_WEIGHT + bytes->size();
    } else if (const auto *list = std::get_if<List>(&m_content)) {
        total += BLOCK_WEIGHT;
        for (const Value &item : *list) {
            total += item.weight();
        }
    } else if (const auto *record = std::get_if<Record>(&m_content)) {
        total += BLOCK_WEIGHT;
        qsizetype position = 0;
        for (const auto &[name, field] : *record) {
            total += fieldWeight(position++) + name.size() + field.weight();
        }
    }
    return total;
}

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
    if (isNumber() && other.isNumber() && std::isnan(toNumber())) {
        return std::isnan(other.toNumber());
    }
    return m_content == other.m_content;
}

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
