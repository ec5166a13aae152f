#include "platform/amf/Value.h"

#include <QHash>

#include <algorithm>

/// The index maps a name to a serial number rather than to a position, so that removing a field
/// does not renumber the others. Serial numbers rise along the fields, and a binary search turns
/// one into a position.
///
/// A field removed from an indexed record leaves its place empty, and the empty places are closed all at
/// once when they are as many as the fields left: a change list may remove most of a hundred thousand
/// fields, and closing each place at once would move all the fields after it.
struct Value::Record::Data : QSharedData
{
    QList<Field> fields;
    QList<qsizetype> serials; ///< One for each place, or none while there is no index.
    QHash<QString, qsizetype> serialByName;
    QList<bool> isEmptyPlace; ///< One for each place, or none while no place is empty.
    qsizetype emptyPlaces = 0;

    bool isIndexed() const { return !serials.isEmpty(); }
    qsizetype size() const { return fields.size() - emptyPlaces; }
    bool isEmptyAt(qsizetype position) const { return emptyPlaces > 0 && isEmptyPlace.at(position); }

    /// The field's position, or -1.
    qsizetype find(QAnyStringView name) const
    {
        if (!isIndexed()) {
            const auto found = std::find_if(fields.begin(), fields.end(), [name](const Field &field) {
                return QAnyStringView(field.name) == name;
            });
            return found == fields.end() ? -1 : found - fields.begin();
        }
        // A view of UTF-16 is looked up as it stands: a shared object's copy looks up a key in a hundred
        // thousand for each change.
        const auto serial = name.visit([this](auto view) {
            if constexpr (std::is_same_v<decltype(view), QStringView>) {
                return serialByName.constFind(QString::fromRawData(view.data(), view.size()));
            } else {
                return serialByName.constFind(view.toString());
            }
        });
        if (serial == serialByName.cend()) {
            return -1;
        }
        // Until empty places are closed, the serial numbers follow the positions one by one; the halving
        // would reach far into a long index for each name.
        if (const qsizetype position = *serial - serials.constFirst();
            position < serials.size() && serials.at(position) == *serial) {
            return position;
        }
        return std::lower_bound(serials.begin(), serials.end(), *serial) - serials.begin();
    }

    void append(Field field)
    {
        fields.append(std::move(field));
        if (emptyPlaces > 0) {
            isEmptyPlace.append(false);
        }
        if (!isIndexed() && fields.size() <= MAX_UNINDEXED_FIELDS) {
            return;
        }
        while (serials.size() < fields.size()) {
            const qsizetype serial = isIndexed() ? serials.constLast() + 1 : 0;
            serialByName.insert(fields.at(serials.size()).name, serial);
            serials.append(serial);
        }
    }

    void removeAt(qsizetype position)
    {
        if (!isIndexed()) {
            fields.removeAt(position);
            return;
        }
        serialByName.remove(fields.at(position).name);
        fields[position] = {};
        if (emptyPlaces == 0) {
            isEmptyPlace.fill(false, fields.size());
        }
        isEmptyPlace[position] = true;
        if (++emptyPlaces > size()) {
            closeEmptyPlaces();
        }
    }

    void closeEmptyPlaces()
    {
        qsizetype kept = 0;
        for (qsizetype position = 0; position < fields.size(); ++position) {
            if (isEmptyPlace.at(position)) {
                continue;
            }
            if (kept != position) {
                fields[kept] = std::move(fields[position]);
                serials[kept] = serials.at(position);
            }
            ++kept;
        }
        fields.resize(kept);
        serials.resize(kept);
        isEmptyPlace.clear();
        emptyPlaces = 0;
    }
};

Value::Record::Iterator::Iterator(const Data *data, qsizetype position)
    : m_data(data)
    , m_position(position)
{
    skipRemoved();
}

const Value::Field &Value::Record::Iterator::operator*() const
{
    return m_data->fields.at(m_position);
}

Value::Record::Iterator &Value::Record::Iterator::operator++()
{
    ++m_position;
    skipRemoved();
    return *this;
}

void Value::Record::Iterator::skipRemoved()
{
    while (m_data && m_position < m_data->fields.size() && m_data->isEmptyAt(m_position)) {
        ++m_position;
    }
}

Value::Record::Record() = default;
Value::Record::Record(const Record &other) = default;
Value::Record::Record(Record &&other) noexcept = default;
Value::Record &Value::Record::operator=(const Record &other) = default;
Value::Record &Value::Record::operator=(Record &&other) noexcept = default;
Value::Record::~Record() = default;

Value::Record::Record(std::initializer_list<std::pair<QAnyStringView, Value>> fields)
{
    for (const auto &[name, value] : fields) {
        set(name, value);
    }
}

Value Value::Record::operator[](QAnyStringView name) const
{
    const qsizetype position = m_data ? m_data->find(name) : -1;
    return position < 0 ? Value() : m_data->fields.at(position).value;
}

bool Value::Record::contains(QAnyStringView name) const
{
    return m_data && m_data->find(name) >= 0;
}

qsizetype Value::Record::size() const
{
    return m_data ? m_data->size() : 0;
}

QStringList Value::Record::keys() const
{
    QStringList names;
    names.reserve(size());
    for (const Field &field : *this) {
        names.append(field.name);
    }
    return names;
}

void Value::Record::set(QAnyStringView name, Value value)
{
    if (!m_data) {
        m_data.reset(new Data);
    }
    if (const qsizetype position = m_data->find(name); position >= 0) {
        m_data->fields[position].value = std::move(value);
    } else {
        m_data->append({name.toString(), std::move(value)});
    }
}

std::optional<Value> Value::Record::exchange(const QString &name, Value value)
{
    if (!m_data) {
        m_data.reset(new Data);
    }
    if (const qsizetype position = m_data->find(name); position >= 0) {
        return std::exchange(m_data->fields[position].value, std::move(value));
    }
    m_data->append({name, std::move(value)});
    return std::nullopt;
}

std::optional<Value> Value::Record::take(QAnyStringView name)
{
    const qsizetype position = m_data ? m_data.constData()->find(name) : -1;
    if (position < 0) {
        return std::nullopt;
    }
    Value value = std::move(m_data->fields[position].value);
    m_data->removeAt(position);
    return value;
}

void Value::Record::merge(const Record &other)
{
    // The copy keeps the fields in place when a record is merged into itself.
    for (const auto &[name, value] : Record(other)) {
        set(name, value);
    }
}

bool Value::Record::remove(QAnyStringView name)
{
    const qsizetype position = m_data ? m_data.constData()->find(name) : -1;
    if (position >= 0) {
        m_data->removeAt(position);
    }
    return position >= 0;
}

void Value::Record::clear()
{
    m_data.reset();
}

Value::Record::Iterator Value::Record::begin() const
{
    return {m_data.constData(), 0};
}

Value::Record::Iterator Value::Record::end() const
{
    return {m_data.constData(), m_data ? m_data->fields.size() : 0};
}

bool Value::Record::operator==(const Record &other) const
{
    if (m_data == other.m_data) {
        return true;
    }
    return size() == other.size() && std::all_of(begin(), end(), [&other](const Field &field) {
               const qsizetype position = other.m_data->find(field.name);
               return position >= 0 && other.m_data->fields.at(position).value == field.value;
           });
}
