/*
 * Dials the server directly, then through each suitable system proxy in turn, and passes bytes
 * both ways once a route connects. Bytes written before that wait in m_unsent and go out first.
 * The signal broken() tells that no route is left, that an open connection failed or that too much
 * lies unsent.
 */
#include "platform/rtmp/SocketTransport.h"

#include "platform/device/NetworkAccess.h"

using namespace Qt::StringLiterals;

namespace {

QList<QNetworkProxy> tunnellingProxies(const QString &host, quint16 port)
{
    // The proxy for secure web pages is the one that lets any bytes through.
    QUrl server;
    server.setScheme(u"https"_s);
    server.setHost(host);
    server.setPort(port);
    QList<QNetworkProxy> proxies = QNetworkProxyFactory::proxyForQuery(QNetworkProxyQuery(server));
    proxies.removeIf([](const QNetworkProxy &proxy) {
        // The direct route has failed by then, and a proxy that cannot tunnel would not carry
        // bytes that are not HTTP.
        return proxy.type() == QNetworkProxy::NoProxy || !proxy.isTransparentProxy();
    });
    return proxies;
}

} // namespace

SocketTransport::SocketTransport(const RtmpAddress &address)
    : m_host(network::hostToDial(address.host))
    , m_port(address.port)
{
    connect(&m_socket, &QTcpSocket::connected, this, &SocketTransport::onConnected);
    connect(&m_socket, &QTcpSocket::readyRead, this, [this] { emit received(m_socket.readAll()); });
    // Queued, because a socket may fail inside connectToHost() and cannot dial again while it reports.
    connect(&m_socket, &QTcpSocket::errorOccurred, this, &SocketTransport::onError, Qt::QueuedConnection);
    dial(QNetworkProxy::NoProxy);
}

void SocketTransport::write(const QByteArray &bytes)
{
    if (m_isDialling) {
        m_unsent.append(bytes);
    } else if (m_socket.bytesToWrite() > MAX_UNSENT_BYTES) {
        emit broken();
    } else if (m_socket.state() == QAbstractSocket::ConnectedState) {
        m_socket.write(bytes);
    }
}

void SocketTransport::takeLeave()
{
    // An error that is still queued must not dial the next proxy.
    m_isDialling = false;
    m_socket.flush();
    m_socket.abort();
    deleteLater();
}

void SocketTransport::dial(const QNetworkProxy &route)
{
    m_socket.setProxy(route);
    m_socket.connectToHost(m_host, m_port);
}

void SocketTransport::onConnected()
{
    // Cleared first, or write() would put the waiting bytes back into m_unsent.
    m_isDialling = false;
    m_socket.setSocketOption(QAbstractSocket::LowDelayOption, 1);
    write(std::exchange(m_unsent, {}));
}

void SocketTransport::onError()
{
    // With two proxies there are up to three dials: the first error looks them up and tries one,
    // the second tries the other, and the third emits broken().
    if (m_isDialling && !m_untriedProxies) {
        m_untriedProxies = tunnellingProxies(m_host, m_port);
    }
    if (m_isDialling && !m_untriedProxies->isEmpty()) {
        dial(m_untriedProxies->takeFirst());
    } else {
        emit broken();
    }
}
