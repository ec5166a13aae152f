#pragma once

#include <QAnyStringView>
#include <QByteArray>
#include <QList>
#include <QMetaType>
#include <QSharedDataPointer>
#include <QString>
#include <QStringList>

#include <cmath>
#include <concepts>
#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <iosfwd>
#include <iterator>
#include <optional>
#include <type_traits>
#include <utility>

/// Anything that travels between client and server. Copies are cheap and independent.
///
/// Peers are careless about types, so no reading fails: each one makes what it can of any value.
///
///     const Value user = Value::Record{{"name", "Ann"}, {"role", 2}};
///     user["role"].toInt32();          // 2
///     user["camera"]["hd"].toBool();   // false
class Value
{
public:
    enum class Type : quint8 { Undefined, Null, Boolean, Number, Text, Bytes, List, Record };

    /// To put a single list inside another write `List{Value(inner)}`: compilers disagree on
    /// whether `List{inner}` nests or copies.
    using List = QList<Value>;

    struct Field;

    /// The parts of weight(), in bytes of memory. A value's place, in a list that may have grown to twice
    /// what it holds.
    static constexpr qsizetype VALUE_WEIGHT = 32;
    /// What the heap adds to each block of a text, bytes, list or record: its header and the allocator's own.
    static constexpr qsizetype BLOCK_WEIGHT = 32;
    /// The block that the copies of a text, bytes or list that is not empty share: their count, the handle of
    /// the contents, and the allocator's own.
    static constexpr qsizetype HELD_WEIGHT = 48;
    /// A field's place beside its value: its name, in a list that may have grown to twice what it holds.
    static constexpr qsizetype FIELD_WEIGHT = 48;
    /// Each field's share of the index by name that a record of many fields keeps: a serial number and an
    /// entry of the hash, each in a table that may have grown to twice what it holds, and the hash's spare
    /// room.
    static constexpr qsizetype INDEX_WEIGHT = 96;

    /// A text of that many characters (or fewer, from as many bytes of UTF-8), as a field's name keeps it.
    static constexpr qsizetype textWeight(qsizetype characters)
    {
        return characters == 0 ? 0 : BLOCK_WEIGHT + 2 * characters;
    }
    /// The same as a value keeps it, beside its place.
    static constexpr qsizetype heldTextWeight(qsizetype characters)
    {
        return characters == 0 ? 0 : HELD_WEIGHT + textWeight(characters);
    }
    /// The field at that position of a record, beside its value and its name's characters.
    static qsizetype fieldWeight(qsizetype position);

    /// A list stands where a text is expected only by a peer's mistake, and the items of a few bytes each can
    /// refer to one long text again and again. Joined, it is cut here: 64K characters are some thirty times
    /// the longest text that any place shows before its mark, and far more than a page of reading.
    static constexpr qsizetype MAX_JOINED_LENGTH = 64 * 1024;

    /// Named values in the order in which their names were first set.
    class Record
    {
    public:
        Record();
        Record(std::initializer_list<std::pair<QAnyStringView, Value>> fields);
        Record(const Record &other);
        Record(Record &&other) noexcept;
        Record &operator=(const Record &other);
        Record &operator=(Record &&other) noexcept;
        ~Record();

        /// The field's value; undefined when there is no such field.
        Value operator[](QAnyStringView name) const;
        bool contains(QAnyStringView name) const;
        qsizetype size() const;
        bool isEmpty() const { return size() == 0; }
        QStringList keys() const;

        /// A field that exists keeps its place; a new one goes to the end.
        void set(QAnyStringView name, Value value);
        /// The same, with a name that a new field shares rather than copies.
        template <std::same_as<QString> Name>
        void set(const Name &name, Value value)
        {
            // Not a dependent call, so that the value is seen to move.
            const QString &text = name;
            exchange(text, std::move(value));
        }
        /// Sets the field as `set` does, and returns its value before, or nothing when it is new: one look-up
        /// where a caller would need two.
        std::optional<Value> exchange(const QString &name, Value value);
        /// Removes the field, and returns its value, or nothing when there was no such field.
        std::optional<Value> take(QAnyStringView name);
        /// Sets every field of `other`.
        void merge(const Record &other);
        /// Returns whether there was such a field.
        bool remove(QAnyStringView name);
        void clear();

        class Iterator;
        /// For `for (const auto &[name, value] : record)`.
        Iterator begin() const;
        Iterator end() const;

        /// Up to this many fields, comparing names is quicker than hashing them, and a record keeps no index.
        static constexpr qsizetype MAX_UNINDEXED_FIELDS = 24;

        /// The same fields with deeply equal values, in any order.
        bool operator==(const Record &other) const;

    private:
        struct Data;

        QSharedDataPointer<Data> m_data; ///< Null while the record has never held a field.
    };

    /// Undefined.
    Value();
    Value(std::nullptr_t);
    template <typename T>
        requires std::is_arithmetic_v<T>
    Value(T scalar)
        : m_type(std::is_same_v<T, bool> ? Type::Boolean : Type::Number)
    {
        if constexpr (std::is_same_v<T, bool>) {
            m_boolean = scalar;
        } else {
            m_number = static_cast<double>(scalar);
        }
    }
    Value(QString text);
    Value(const char *utf8);
    Value(QByteArray bytes);
    Value(List list);
    Value(Record record);

    // Inline for all but the values that share a block, as lists of a million values are read and dropped at
    // a time.
    Value(const Value &other)
        : m_type(other.m_type)
    {
        if (other.isShared()) {
            copyShared(other);
        } else {
            copyPayload(other);
        }
    }
    Value(Value &&other) noexcept
        : m_type(std::exchange(other.m_type, Type::Undefined))
    {
        // Both a record's handle and a shared block's may move by their bytes.
        copyPayload(other);
    }
    Value &operator=(const Value &other)
    {
        Value copy(other);
        swap(copy);
        return *this;
    }
    Value &operator=(Value &&other) noexcept
    {
        Value moved(std::move(other));
        swap(moved);
        return *this;
    }
    ~Value()
    {
        if (isShared()) {
            release();
        }
    }

    Type type() const { return m_type; }
    bool isUndefined() const { return type() == Type::Undefined; }
    bool isNull() const { return type() == Type::Null; }
    /// Undefined or null.
    bool isNothing() const { return isUndefined() || isNull(); }
    bool isBool() const { return type() == Type::Boolean; }
    bool isNumber() const { return type() == Type::Number; }
    bool isText() const { return type() == Type::Text; }
    bool isBytes() const { return type() == Type::Bytes; }
    bool isList() const { return type() == Type::List; }
    bool isRecord() const { return type() == Type::Record; }

    /// False for nothing, false, 0, NaN and the empty text; true for all else, "0" included.
    bool toBool() const;
    /// Null, false and blank text are 0, true is 1, text is read as a decimal or "0x" number.
    /// All else is NaN, undefined included.
    double toNumber() const;
    /// The number without its fraction, wrapped to 32 bits; 0 for NaN and the infinities.
    qint32 toInt32() const;
    /// Nothing is the empty text, a number takes its shortest form, a list is joined with commas up to
    /// MAX_JOINED_LENGTH characters.
    QString toText() const;
    /// Empty unless the value is bytes.
    QByteArray toBytes() const;
    /// Some servers send a list as a record with the fields "0", "1", ...: that reads as the list.
    List toList() const;
    /// A list reads as the record with the fields "0", "1", ...; all else as the empty record.
    Record toRecord() const;

    /// The text, or `fallback` when the value is nothing.
    QString textOr(const QString &fallback) const;
    /// The number, or `fallback` when the value is nothing or does not read as a number.
    double numberOr(double fallback) const
    {
        // Lists of numbers are read a million at a time.
        return isNumber() && !std::isnan(m_number) ? m_number : readNumberOr(fallback);
    }

    /// A record's field, or a list's item by its index in decimal; otherwise undefined.
    Value operator[](QAnyStringView name) const;
    /// A list's item, or a record's field named by the index; otherwise undefined.
    Value at(qsizetype index) const;

    /// Roughly the memory that the value takes, with all that it holds, by the constants above. Field names
    /// count 1 for each character, the work of reading them, as records mostly share their names. A value
    /// that shares its contents with another counts them in full, as whoever walks it reads them in full.
    /// Limits on what a peer may send are counted in it.
    qsizetype weight() const;

    /// Equality across types: 7 equals "7", true equals 1, null equals undefined and nothing else.
    bool looselyEquals(const Value &other) const;
    /// Deep equality: the same type and contents. NaN equals NaN, so a value equals its copy.
    bool operator==(const Value &other) const;

private:
    /// What the copies of a text, bytes or list share.
    struct Shared;
    template <typename Content>
    struct Held;

    /// A record, or a text, bytes or list, whose copies share their contents.
    bool isShared() const { return m_type >= Type::Text; }
    void copyPayload(const Value &other)
    {
        std::memcpy(static_cast<void *>(&m_payload), &other.m_payload, sizeof m_payload);
    }
    void copyShared(const Value &other);
    void release();
    void swap(Value &other) noexcept
    {
        std::swap(m_type, other.m_type);
        std::swap(m_payload, other.m_payload);
    }
    /// Empty where the value is not of that type.
    const QString &text() const;
    const QByteArray &bytes() const;
    const List &list() const;
    const Record &record() const;

    double readNumberOr(double fallback) const;
    /// Appends the joined items of a list to `text` until it holds `length` characters.
    void appendJoined(QString &text, qsizetype length) const;

    // Sixteen bytes: a million values of a list are 16 MB.
    Type m_type = Type::Undefined;
    union {
        bool m_boolean;
        double m_number;
        /// None for an empty text, bytes or list.
        Shared *m_shared;
        /// The bytes of a Record, which is a handle of its data, so that a value that moves may take them.
        alignas(Record) std::byte m_payload[sizeof(Record)] = {};
    };
};

struct Value::Field
{
    QString name;
    Value value;
};

/// Steps over the places of removed fields.
class Value::Record::Iterator
{
public:
    using iterator_concept = std::forward_iterator_tag;
    using value_type = Field;
    using difference_type = std::ptrdiff_t;

    Iterator() = default;
    Iterator(const Data *data, qsizetype position);

    const Field &operator*() const;
    const Field *operator->() const { return &**this; }
    Iterator &operator++();
    Iterator operator++(int)
    {
        Iterator before = *this;
        ++*this;
        return before;
    }
    bool operator==(const Iterator &other) const { return m_position == other.m_position; }

private:
    void skipRemoved();

    const Data *m_data = nullptr;
    qsizetype m_position = 0;
};

Q_DECLARE_TYPEINFO(Value, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(Value::Field, Q_RELOCATABLE_TYPE);
Q_DECLARE_METATYPE(Value)

/// Writes the value for a person to read, as in {name: 'Ann', tags: [1, null]}.
std::ostream &operator<<(std::ostream &stream, const Value &value);
