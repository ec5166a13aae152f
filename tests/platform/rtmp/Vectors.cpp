/*
 * Loads the test vectors from vectors.json, which is parsed anew on each call, and finds one by
 * name or turns one into a message.
 */
#include "platform/rtmp/Vectors.h"

#include "support/TestProcess.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::StringLiterals;

QList<WireVector> WireVector::all()
{
    QList<WireVector> vectors;
    for (const auto &entry :
         QJsonDocument::fromJson(readSourceFile(u"tests/platform/rtmp/vectors.json"_s)).array()) {
        const QJsonObject fields = entry.toObject();
        vectors.append({fields[u"name"].toString(), fields[u"kind"].toString(),
                        QByteArray::fromHex(fields[u"hex"].toString().toLatin1()),
                        fields[u"meaning"].toString().toStdString(), fields[u"written"].toBool()});
    }
    // Without this, a file that does not parse would let tests that loop over the vectors pass
    // with nothing checked.
    if (vectors.isEmpty()) {
        qFatal("Cannot read the vectors");
    }
    return vectors;
}

WireVector WireVector::named(const char *name)
{
    for (const WireVector &vector : all()) {
        if (vector.name == QLatin1StringView(name)) {
            return vector;
        }
    }
    qFatal("No vector is named %s", name);
}

RtmpMessage WireVector::toMessage() const
{
    // "message-8" gives type 8; a kind without a dash gives 0. Callers set stream id and timestamp
    // themselves.
    return {.type = static_cast<RtmpMessage::Type>(kind.section(u'-', 1).toInt()), .payload = bytes};
}
