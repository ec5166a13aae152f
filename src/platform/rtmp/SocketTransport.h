#pragma once

#include "platform/rtmp/RtmpAddress.h"
#include "platform/rtmp/RtmpTransport.h"

#include <QNetworkProxy>
#include <QTcpSocket>

/// A plain TCP connection. When the server cannot be dialled directly, it asks the system's proxies for one.
class SocketTransport : public RtmpTransport
{
    Q_OBJECT

public:
    explicit SocketTransport(const RtmpAddress &address);

    void write(const QByteArray &bytes) override;

private:
    void takeLeave() override;
    void dial(const QNetworkProxy &route);
    void onConnected();
    void onError();

    QString m_host;
    quint16 m_port;
    QTcpSocket m_socket;
    std::optional<QList<QNetworkProxy>> m_untriedProxies; ///< Looked up after the direct attempt failed.
    QByteArray m_unsent;                                  ///< Written before any route had connected.
    bool m_isDialling = true;
};
