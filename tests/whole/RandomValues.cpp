#include "whole/RandomValues.h"

#include <limits>

namespace {

constexpr int MAX_DEPTH = 3;
constexpr qsizetype MAX_PARTS = 4;
/// Longer than any field of the room expects, but not so long that the test waits for layouts.
constexpr qsizetype LONG_TEXT = 5000;

/// The field names that the room's components read, so that a record of random values goes deep.
const QStringList FIELD_NAMES{
    "name",       "userID",     "role",  "text",   "type",  "msgID", "url",     "id",       "status",
    "x",          "y",          "w",     "h",      "color", "qNo",   "choices", "question", "fileName",
    "serverName", "streamName", "width", "height", "bpp",   "page",  "time"};

} // namespace

Value RandomValues::plain()
{
    const double numbers[] = {0,
                              -1,
                              1,
                              0.5,
                              7,
                              1e9,
                              -1e9,
                              2147483648.0,
                              9007199254740993.0,
                              std::numeric_limits<double>::quiet_NaN(),
                              std::numeric_limits<double>::infinity()};
    const QString texts[] = {"",
                             "x",
                             "0",
                             "1",
                             "-3",
                             "true",
                             "null",
                             "%s %d %1",
                             "<b>bold",
                             "<img src=\"http://127.0.0.1:9/x.png\">",
                             "javascript:alert(1)",
                             QString(1, QChar(0)),
                             QString(LONG_TEXT, 'w')};
    switch (m_random.bounded(6)) {
    case 0:
        return {};
    case 1:
        return nullptr;
    case 2:
        return m_random.bounded(2) == 1;
    case 3:
        return numbers[m_random.bounded(static_cast<int>(std::size(numbers)))];
    case 4:
        return texts[m_random.bounded(static_cast<int>(std::size(texts)))];
    default:
        return QByteArray(m_random.bounded(16), '\xff');
    }
}

Value RandomValues::any(int depth)
{
    if (depth >= MAX_DEPTH || chance(60)) {
        return plain();
    }
    const qsizetype parts = below(MAX_PARTS + 1);
    if (chance(50)) {
        Value::List list;
        for (qsizetype part = 0; part < parts; ++part) {
            list.append(any(depth + 1));
        }
        return list;
    }
    Value::Record record;
    for (qsizetype part = 0; part < parts; ++part) {
        record.set(FIELD_NAMES[below(FIELD_NAMES.size())], any(depth + 1));
    }
    return record;
}

Value RandomValues::mutation(const Value &value, int depth)
{
    if (depth >= MAX_DEPTH || chance(20) || !(value.isRecord() || value.isList())) {
        return any(depth);
    }
    if (value.isList()) {
        Value::List list = value.toList();
        for (Value &part : list) {
            if (chance(30)) {
                part = mutation(part, depth + 1);
            }
        }
        if (chance(20) && !list.isEmpty()) {
            list.removeAt(below(list.size()));
        }
        return list;
    }
    Value::Record record;
    for (const auto &[name, field] : value.toRecord()) {
        if (!chance(10)) {
            record.set(name, chance(30) ? mutation(field, depth + 1) : field);
        }
    }
    if (chance(20)) {
        record.set(FIELD_NAMES[below(FIELD_NAMES.size())], any(depth + 1));
    }
    return record;
}

Value::List RandomValues::arguments()
{
    Value::List arguments;
    for (qsizetype count = below(MAX_PARTS + 2); count > 0; --count) {
        arguments.append(any());
    }
    return arguments;
}
