#pragma once

#include <QNetworkAccessManager>

#include <optional>

namespace network {

/// Whether the address is http or https, with a host.
bool isWebAddress(const QUrl &address);

/// The http or https address that a text names, where no scheme means http. Nothing for any other scheme.
std::optional<QUrl> webAddress(const QString &text);

/// Text for the path of an address. Only what would end the path early is escaped, since the text may come
/// escaped already.
QString pathText(QString text);

/// The host to dial for a name. Every name under "localhost" is loopback (RFC 6761), which Qt's
/// resolver does not know.
QString hostToDial(const QString &host);

} // namespace network

/// Qt's HTTP access as the client needs it: http and https only, and "*.localhost" is loopback.
class NetworkAccess : public QNetworkAccessManager
{
    Q_OBJECT

public:
    using QNetworkAccessManager::QNetworkAccessManager;

protected:
    QNetworkReply *createRequest(Operation operation, const QNetworkRequest &request,
                                 QIODevice *body) override;
};
