#pragma once

#include <QString>

#include <optional>

/// Where to dial and what to ask for there: "rtmp://host:port/application", or "rtmpt://" for the tunnel.
///
/// Through an edge server the application is "?rtmp://origin/path", which is passed on as it stands.
struct RtmpAddress
{
    bool isTunnelled = false;
    QString host;
    quint16 port = 0;
    QString application;

    static std::optional<RtmpAddress> parse(const QString &text);

    bool operator==(const RtmpAddress &) const = default;
};
