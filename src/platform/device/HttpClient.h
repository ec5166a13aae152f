#pragma once

#include "platform/device/Clock.h"
#include "platform/device/NetworkAccess.h"

#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

/// The fields of a query or a form, in order and not yet escaped.
using FormFields = QList<std::pair<QString, QString>>;

/// One request in flight. Destroying it abandons the request, and its handler is then never called.
class HttpRequest : public QObject
{
    Q_OBJECT

public:
    /// Gets the body, or nothing after any failure: network, certificate, error status, time-out or size.
    /// It may destroy the request.
    using Handler = std::function<void(const std::optional<QByteArray> &body)>;

    HttpRequest(Clock &clock, QNetworkReply *reply, Handler handler);
    ~HttpRequest() override;

private:
    void onProgress(qint64 received);
    void finish(const std::optional<QByteArray> &body);
    void dropReply();

    QPointer<QNetworkReply> m_reply;
    Handler m_handler;
    Timer m_silenceTimer;
};

/// GET and form POST for whole replies of bounded size.
class HttpClient
{
public:
    /// How long a server may say nothing before its request fails.
    static constexpr std::chrono::seconds TIME_OUT{30};
    /// Room for the largest picture or sound that a room uses.
    static constexpr qint64 MAX_BODY_SIZE = 32 * 1024 * 1024;

    explicit HttpClient(Clock &clock);

    [[nodiscard]] std::unique_ptr<HttpRequest> get(const QUrl &address, HttpRequest::Handler handler);
    [[nodiscard]] std::unique_ptr<HttpRequest> post(const QUrl &address, const FormFields &fields,
                                                    HttpRequest::Handler handler);

    /// The address with the fields added to whatever query it has.
    static QUrl withQuery(QUrl address, const FormFields &fields);

    /// For replies that are read as they arrive.
    NetworkAccess &access() { return m_access; }

private:
    Clock &m_clock;
    NetworkAccess m_access;
};
