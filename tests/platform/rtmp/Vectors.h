#pragma once

#include "platform/rtmp/RtmpMessage.h"

#include <QList>
#include <QString>

/// Bytes that other programs wrote or accepted, from vectors.json.
struct WireVector
{
    QString name;
    QString kind; ///< "amf0", "amf3", "chunks", or "message-" and the message's type.
    QByteArray bytes;
    std::string meaning;
    bool isWritten = false; ///< Our writer must produce the very same bytes.

    static QList<WireVector> all();
    static WireVector named(const char *name);

    bool isMessage() const { return kind.startsWith(u"message-"); }
    RtmpMessage toMessage() const;
};
