#pragma once

#include <QAnyStringView>
#include <QByteArray>
#include <QList>
#include <QMetaType>
#include <QSharedDataPointer>
#include <QString>
#include <QStringList>

#include <cmath>
#include <initializer_list>
#include <iosfwd>
#include <iterator>
#include <type_traits>
#include <utility>
#include <variant>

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
    static constexpr qsizetype VALUE_WEIGHT = 64;
    /// What the heap adds to each block of a text, bytes, list or record: its header and the allocator's own.
    static constexpr qsizetype BLOCK_WEIGHT = 32;
    /// A field's place beside its value: its name, in a list that may have grown to twice what it holds.
    static constexpr qsizetype FIELD_WEIGHT = 48;
    /// Each field's share of the index by name that a record of many fields keeps: a serial number and an
    /// entry of the hash, each in a table that may have grown to twice what it holds, and the hash's spare
    /// room.
    static constexpr qsizetype INDEX_WEIGHT = 96;

    /// A text of that many characters (or fewer, from as many bytes of UTF-8), beside its value's place.
    static constexpr qsizetype textWeight(qsizetype characters)
    {
        return characters == 0 ? 0 : BLOCK_WEIGHT + 2 * characters;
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
        : m_content(static_cast<std::conditional_t<std::is_same_v<T, bool>, bool, double>>(scalar))
    {
    }
    Value(QString text);
    Value(const char *utf8);
    Value(QByteArray bytes);
    Value(List list);
    Value(Record record);

    // Inline, as lists of a million values are read and dropped at a time.
    Value(const Value &other) = default;
    Value(Value &&other) noexcept = default;
    Value &operator=(const Value &other) = default;
    Value &operator=(Value &&other) noexcept = default;
    ~Value() = default;

    Type type() const { return static_cast<Type>(m_content.index()); }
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
        const double *number = std::get_if<double>(&m_content);
        return number && !std::isnan(*number) ? *number : readNumberOr(fallback);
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
    double readNumberOr(double fallback) const;
    /// Appends the joined items of a list to `text` until it holds `length` characters.
    void appendJoined(QString &text, qsizetype length) const;

    std::variant<std::monostate, std::nullptr_t, bool, double, QString, QByteArray, List, Record> m_content;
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
