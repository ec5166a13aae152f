/*
 * Sends GET and form POST requests and hands each outcome to a handler at most once. The reply's
 * end, too large a body and a long silence all lead to finish(), which lets go of the reply before
 * it calls the handler. The caller owns the request and must keep it until then.
 */
#include "platform/device/HttpClient.h"

#include <QNetworkReply>

using namespace Qt::StringLiterals;

namespace {

// QUrlQuery leaves "+" as it is, which a form reader takes for a blank.
QByteArray encodeForm(const FormFields &fields)
{
    QByteArrayList pairs;
    for (const auto &[name, value] : fields) {
        pairs.append(QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(value));
    }
    return pairs.join('&');
}

} // namespace

HttpRequest::HttpRequest(Clock &clock, QNetworkReply *reply, Handler handler)
    : m_reply(reply)
    , m_handler(std::move(handler))
    , m_silenceTimer(clock, HttpClient::TIME_OUT, Timer::Mode::Once, [this] { finish(std::nullopt); })
{
    // Nothing is read before the end, so the bytes available are the whole body received so far.
    connect(reply, &QNetworkReply::readyRead, this, [this] { onProgress(m_reply->bytesAvailable()); });
    connect(reply, &QNetworkReply::finished, this, [this] {
        finish(m_reply->error() == QNetworkReply::NoError ? std::optional(m_reply->readAll()) : std::nullopt);
    });
    m_silenceTimer.start();
}

HttpRequest::~HttpRequest()
{
    dropReply();
}

void HttpRequest::onProgress(qint64 received)
{
    if (received > HttpClient::MAX_BODY_SIZE) {
        finish(std::nullopt);
    } else {
        // Each arrival starts the 30 seconds afresh, so a slow body that keeps coming may take
        // longer in all.
        m_silenceTimer.start();
    }
}

void HttpRequest::finish(const std::optional<QByteArray> &body)
{
    m_silenceTimer.stop();
    dropReply();
    // Comes last and runs the handler from a temporary, as the handler may destroy this request
    // and its members.
    std::exchange(m_handler, {})(body);
}

void HttpRequest::dropReply()
{
    if (QNetworkReply *reply = std::exchange(m_reply, nullptr)) {
        // Deleted later, as this may run inside a signal of the reply; disconnected first, so that
        // no further signal reaches finish().
        reply->disconnect(this);
        reply->deleteLater();
    }
}

HttpClient::HttpClient(Clock &clock)
    : m_clock(clock)
{
}

std::unique_ptr<HttpRequest> HttpClient::get(const QUrl &address, HttpRequest::Handler handler)
{
    return std::make_unique<HttpRequest>(m_clock, m_access.get(QNetworkRequest(address)), std::move(handler));
}

std::unique_ptr<HttpRequest> HttpClient::post(const QUrl &address, const FormFields &fields,
                                              HttpRequest::Handler handler)
{
    QNetworkRequest request(address);
    request.setHeader(QNetworkRequest::ContentTypeHeader, u"application/x-www-form-urlencoded"_s);
    return std::make_unique<HttpRequest>(m_clock, m_access.post(request, encodeForm(fields)),
                                         std::move(handler));
}

QUrl HttpClient::withQuery(QUrl address, const FormFields &fields)
{
    const QString present = address.query(QUrl::FullyEncoded);
    const QString added = QString::fromLatin1(encodeForm(fields));
    // With the query "a=1" and a field b of "x+y", this gives "a=1&b=x%2By".
    address.setQuery(present.isEmpty() ? added : present + u'&' + added);
    return address;
}
