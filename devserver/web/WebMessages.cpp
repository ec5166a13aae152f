/*
 * Turns received bytes into requests, and responses into the head that goes before their bodies. A
 * caller gathers input in a buffer and takes requests from its front until none is complete. A
 * response can be cut to a range first; its head is then built from the resulting status, headers
 * and body size, so the cut has to come before the head.
 */
#include "devserver/web/WebMessages.h"

#include <QRegularExpression>
#include <QUrl>
#include <QXmlStreamWriter>

using namespace Qt::StringLiterals;

namespace devserver {

namespace {

// A plus becomes a space before the percent escapes are decoded, so that an escaped plus survives:
// "a+b%2Bc" becomes "a b+c".
void readFormFields(const QByteArray &form, Value::Record &fields)
{
    for (const QString &pair : QString::fromUtf8(form).replace(u'+', u' ').split(u'&', Qt::SkipEmptyParts)) {
        // Only the first equals sign divides a pair: "a=b=c" gives the name "a" and the value
        // "b=c".
        fields.set(QUrl::fromPercentEncoding(pair.section(u'=', 0, 0).toUtf8()),
                   QUrl::fromPercentEncoding(pair.section(u'=', 1).toUtf8()));
    }
}

} // namespace

std::optional<WebRequest> WebRequest::take(QByteArray &input)
{
    constexpr QByteArrayView END_OF_HEAD = "\r\n\r\n";

    const qsizetype headSize = input.indexOf(END_OF_HEAD);
    if (headSize < 0) {
        return std::nullopt;
    }
    WebRequest request;
    // The lines are split at the line feed alone, so each may still end in a carriage return;
    // trimming takes it off the header values.
    QList<QByteArray> lines = input.first(headSize).split('\n');
    const QList<QByteArray> words = lines.takeFirst().split(' ');
    for (const QByteArray &line : lines) {
        const qsizetype colon = line.indexOf(':');
        request.headers.insert(line.left(colon).toLower(), line.mid(colon + 1).trimmed());
    }
    const qsizetype bodyStart = headSize + END_OF_HEAD.size();
    const qsizetype bodySize = request.headers.value("content-length").toUInt();
    // Nothing has been removed from the input yet, so the caller can append more bytes and try
    // again. A missing length counts as 0.
    if (input.size() < bodyStart + bodySize) {
        return std::nullopt;
    }
    request.method = words.value(0);
    request.target = words.value(1);
    request.body = input.sliced(bodyStart, bodySize);
    input.remove(0, bodyStart + bodySize);

    const QUrl address = QUrl::fromEncoded(request.target);
    request.path = address.path();
    readFormFields(address.query(QUrl::FullyEncoded).toUtf8(), request.fields);
    if (request.headers.value("content-type").startsWith("application/x-www-form-urlencoded")) {
        readFormFields(request.body, request.fields);
    }
    return request;
}

WebResponse WebResponse::xml(const Value::Record &fields)
{
    QByteArray document;
    QXmlStreamWriter writer(&document);
    writer.writeStartDocument();
    writer.writeStartElement(u"root"_s);
    for (const auto &[name, value] : fields) {
        if (!value.isUndefined()) {
            writer.writeTextElement(name, value.toText());
        }
    }
    writer.writeEndDocument();
    return {document, "text/xml; charset=utf-8"};
}

WebResponse WebResponse::inRange(const QByteArray &range) const
{
    static const QRegularExpression FIRST_TO_LAST(uR"(^bytes=(\d+)-(\d*)$)"_s);

    WebResponse part = *this;
    part.headers.insert("Accept-Ranges", "bytes");
    const QRegularExpressionMatch match = FIRST_TO_LAST.match(QString::fromLatin1(range));
    // Other forms, such as "bytes=-5" or a list of ranges, get the whole body with its status
    // unchanged.
    if (!match.hasMatch()) {
        return part;
    }
    // Of 10 bytes, "bytes=2-4" gives 3 bytes, and "bytes=7-" runs to the last index, 9. For an
    // empty body the last index is -1, so a matching range ends in status 416.
    const qsizetype first = match.captured(1).toLongLong();
    const qsizetype last = std::min<qsizetype>(
        match.capturedLength(2) > 0 ? match.captured(2).toLongLong() : body.size(), body.size() - 1);
    if (first > last) {
        return {.status = 416, .headers = {{"Content-Range", "bytes */" + QByteArray::number(body.size())}}};
    }
    part.status = 206;
    part.body = body.sliced(first, last - first + 1);
    part.headers.insert("Content-Range",
                        u"bytes %1-%2/%3"_s.arg(first).arg(last).arg(body.size()).toLatin1());
    return part;
}

QByteArray WebResponse::head() const
{
    QMap<QByteArray, QByteArray> all = headers;
    all.insert("Content-Type", contentType);
    // Without a length, the client can tell the end of the body only by the closing of the
    // connection.
    if (delivery == Delivery::Endless) {
        all.insert("Connection", "close");
    } else {
        all.insert("Content-Length", QByteArray::number(body.size()));
    }
    QByteArray text = "HTTP/1.1 " + QByteArray::number(status) + (status < 400 ? " OK\r\n" : " Error\r\n");
    for (const auto &[name, value] : all.asKeyValueRange()) {
        text += name + ": " + value + "\r\n";
    }
    return text + "\r\n";
}

} // namespace devserver
