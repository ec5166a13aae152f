#include "platform/rtmp/RtmpAddress.h"

#include <QUrl>

using namespace Qt::StringLiterals;

std::optional<RtmpAddress> RtmpAddress::parse(const QString &text)
{
    constexpr int RTMP_PORT = 1935;
    constexpr int HTTP_PORT = 80;

    // Only the part up to the port is a URL: parsing the rest would take an edge's application apart.
    const QUrl server(text.section(u'/', 0, 2), QUrl::StrictMode);
    const bool isTunnelled = server.scheme() == "rtmpt"_L1;
    if (!server.isValid() || server.host().isEmpty() || !(isTunnelled || server.scheme() == "rtmp"_L1)) {
        return std::nullopt;
    }
    const auto port = static_cast<quint16>(server.port(isTunnelled ? HTTP_PORT : RTMP_PORT));
    return RtmpAddress{isTunnelled, server.host(), port, text.section(u'/', 3)};
}
