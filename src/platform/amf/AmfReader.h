#pragma once

#include "platform/ByteReader.h"
#include "platform/amf/AmfFormat.h"
#include "platform/amf/Value.h"

#include <optional>
#include <vector>

/// Reads the values of one message. Values may refer back to earlier ones anywhere in their
/// message, so one reader serves the whole of it, and no other.
///
/// Dates read as milliseconds since the epoch, XML as text, and objects lose their class name.
/// Whatever breaks the format or a limit fails the ByteReader; so does a value that contains
/// itself, which a Value cannot express.
class AmfReader
{
public:
    /// Containers within containers, counted through references too.
    static constexpr int MAX_DEPTH = 64;
    /// What a message may amount to, by Value::weight(), a reference counting as a copy of its target. This
    /// keeps a few bytes of references to references from turning into years of work for whoever walks the
    /// result, and a few bytes of small values from turning into far more memory. The join of a room of
    /// 10,000 users weighs about 21 MB, and the longest text that a message can hold 32 MB.
    static constexpr qsizetype MAX_WEIGHT = qsizetype{48} << 20;

    /// One AMF0 value, which may switch to AMF3.
    Value readAmf0(ByteReader &in);
    Value readAmf3(ByteReader &in);
    /// AMF0 values up to the end of the bytes.
    Value::List readRest(ByteReader &in);

private:
    /// A value that later ones may refer to.
    struct Target
    {
        std::optional<Value> value; ///< None while it is still being read.
        qsizetype weight = 0;
        int height = 0; ///< Levels of nesting in it.
    };
    using Targets = std::vector<Target>;

    struct Traits
    {
        QStringList sealedNames;
        bool isDynamic = false;
    };

    Value::Record readAmf0Fields(ByteReader &in);
    Value readAmf0Items(ByteReader &in);
    Value readAmf3Target(Amf3Marker marker, quint32 header, ByteReader &in);
    Value readAmf3Array(quint32 count, ByteReader &in);
    Value readAmf3Object(quint32 header, ByteReader &in);
    Value::Record readAmf3Fields(ByteReader &in);
    Traits readTraits(quint32 header, ByteReader &in);
    QString readAmf3Text(ByteReader &in);

    template <typename Read>
    Value define(ByteReader &in, Targets &targets, const Read &read);
    Value resolve(ByteReader &in, const Targets &targets, std::size_t index);
    QString readUtf8(ByteReader &in, qsizetype size);
    /// A text as a value, which keeps it in a block of its own.
    Value readTextValue(ByteReader &in, qsizetype size);
    void reachDepth(ByteReader &in, int depth);
    void addWeight(ByteReader &in, qsizetype weight);
    template <typename ReadItem>
    Value::List readItems(quint32 count, ByteReader &in, const ReadItem &readItem);

    Targets m_amf0Targets;
    Targets m_amf3Targets;
    QStringList m_texts;
    QList<Traits> m_traits;
    qsizetype m_weight = 0;
    /// Of the room made in lists for items not yet read.
    qsizetype m_roomWeight = 0;
    int m_depth = 0;
    int m_deepest = 0; ///< The greatest depth within the target being read.
};
