#pragma once

#include "platform/amf/Value.h"

#include <QMap>

#include <functional>

namespace devserver {

struct WebRequest
{
    QByteArray method;
    QByteArray target;                    ///< The path and query as they were sent.
    QString path;                         ///< Unescaped, without the query.
    QMap<QByteArray, QByteArray> headers; ///< By their names in lower case.
    QByteArray body;
    Value::Record fields; ///< Those of the query and of a posted form, unescaped.

    QString field(QAnyStringView name) const { return fields[name].toText(); }

    /// Takes one request from the front of `input`, if all of it is there.
    static std::optional<WebRequest> take(QByteArray &input);
};

struct WebResponse
{
    enum class Delivery {
        Whole,
        Endless, ///< The body over and over, with no length, for as long as the client reads.
        Never,   ///< No answer; the connection stays open.
        HangUp,  ///< No answer; the connection is closed.
    };

    QByteArray body = {};
    QByteArray contentType = "application/octet-stream";
    int status = 200;
    QMap<QByteArray, QByteArray> headers = {};
    Delivery delivery = Delivery::Whole;

    static WebResponse notFound() { return {.status = 404}; }
    /// The document that the service answers with: one element inside "root" for each field.
    static WebResponse xml(const Value::Record &fields);

    /// The part of this response that the value of a "Range" header asks for.
    WebResponse inRange(const QByteArray &range) const;
    /// The status line and the headers.
    QByteArray head() const;
};

using WebHandler = std::function<WebResponse(const WebRequest &)>;

} // namespace devserver
