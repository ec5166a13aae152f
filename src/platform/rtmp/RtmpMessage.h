#pragma once

#include <QByteArray>

/// One whole message, as it is before it is cut into chunks and after they are joined.
struct RtmpMessage
{
    enum class Type : quint8 {
        ChunkSize = 1,
        Abort = 2,
        Acknowledgement = 3,
        UserControl = 4,
        WindowSize = 5,
        PeerBandwidth = 6,
        Audio = 8,
        Video = 9,
        DataAmf3 = 15,
        SharedObjectAmf3 = 16,
        CommandAmf3 = 17,
        Data = 18,
        SharedObject = 19,
        Command = 20,
        Aggregate = 22,
    };

    /// The first field of a UserControl message.
    enum class Event : quint16 {
        StreamBegin = 0,
        StreamEnd = 1,
        BufferLength = 3,
        StreamIsRecorded = 4,
        Ping = 6,
        Pong = 7,
    };

    /// The length field has 24 bits.
    static constexpr qsizetype MAX_PAYLOAD_SIZE = 0xffffff;

    Type type = Type::Command;
    quint32 streamId = 0;  ///< 0 is the connection itself.
    quint32 timestamp = 0; ///< In milliseconds; it wraps.
    QByteArray payload;
    /// Its writer failed, so the payload would say something else than was meant. It is never sent.
    bool isUnwritable = false;

    bool isCommand() const { return type == Type::Command || type == Type::CommandAmf3; }
    bool isData() const { return type == Type::Data || type == Type::DataAmf3; }
    bool isSharedObject() const { return type == Type::SharedObject || type == Type::SharedObjectAmf3; }

    /// The payload without the byte that the three AMF3 types put before the body of their AMF0 twins.
    QByteArrayView body() const
    {
        const bool isPadded = type >= Type::DataAmf3 && type <= Type::CommandAmf3 && !payload.isEmpty();
        return QByteArrayView(payload).sliced(isPadded ? 1 : 0);
    }

    bool operator==(const RtmpMessage &) const = default;
};
