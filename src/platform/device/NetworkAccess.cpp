#include "platform/device/NetworkAccess.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace network {

bool isWebAddress(const QUrl &address)
{
    return (address.scheme() == "http"_L1 || address.scheme() == "https"_L1) && !address.host().isEmpty();
}

std::optional<QUrl> webAddress(const QString &text)
{
    // In "host:8080/page" the colon begins a port and ends no scheme.
    static const QRegularExpression scheme(uR"(^[a-zA-Z][a-zA-Z0-9+.-]*:(?!\d+(?:[/?#]|$)))"_s);
    // After one stray percent sign QUrl would escape the sound ones as well.
    static const QRegularExpression strayPercent(u"%(?![0-9a-fA-F]{2})"_s);

    const QString cleaned = text.trimmed().replace(strayPercent, u"%25"_s);
    const QUrl address(cleaned.contains(scheme) ? cleaned : "http://"_L1 + cleaned);
    return address.isValid() && isWebAddress(address) ? std::optional(address) : std::nullopt;
}

QString pathText(QString text)
{
    return text.replace(u'?', "%3F"_L1).replace(u'#', "%23"_L1);
}

QString hostToDial(const QString &host)
{
    const bool isLocal = host.compare("localhost"_L1, Qt::CaseInsensitive) == 0
                         || host.endsWith(".localhost"_L1, Qt::CaseInsensitive);
    return isLocal ? u"127.0.0.1"_s : host;
}

} // namespace network

QNetworkReply *NetworkAccess::createRequest(Operation operation, const QNetworkRequest &request,
                                            QIODevice *body)
{
    QNetworkRequest checked = request;
    QUrl address = request.url();
    if (!network::isWebAddress(address)) {
        // Qt answers a request without an address with a reply that fails in the ordinary way.
        checked.setUrl({});
    } else if (const QString host = network::hostToDial(address.host()); host != address.host()) {
        checked.setRawHeader("Host", address.adjusted(QUrl::RemoveUserInfo).authority().toLatin1());
        checked.setPeerVerifyName(address.host());
        address.setHost(host);
        checked.setUrl(address);
    }
    return QNetworkAccessManager::createRequest(operation, checked, body);
}
