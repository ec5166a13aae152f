#pragma once

#include "platform/amf/Value.h"

/// What has happened to a connection, a shared object or a stream.
struct NetStatus
{
    static constexpr QLatin1StringView CONNECT_SUCCESS{"NetConnection.Connect.Success"};
    static constexpr QLatin1StringView CONNECT_FAILED{"NetConnection.Connect.Failed"};
    static constexpr QLatin1StringView CONNECT_REJECTED{"NetConnection.Connect.Rejected"};
    static constexpr QLatin1StringView CONNECT_CLOSED{"NetConnection.Connect.Closed"};

    QString level; ///< "status", "warning" or "error".
    QString code;
    Value info; ///< The whole record, with details such as the "application" of a rejection.

    static NetStatus fromInfo(const Value &info);
    /// A status of level "status".
    static NetStatus notice(const QString &code);
    static NetStatus error(const QString &code);

    bool isError() const;
};

Q_DECLARE_METATYPE(NetStatus)
