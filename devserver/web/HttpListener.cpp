/*
 * Accepts connections and passes each complete request to the handler, whose response also decides
 * what becomes of the connection. The sockets are children of `m_server`, which is how the
 * counting and dropping methods find them without a list of their own.
 */
#include "devserver/web/HttpListener.h"

#include "devserver/Listen.h"

#include <QTcpSocket>

namespace devserver {

HttpListener::HttpListener(quint16 port, WebHandler handler)
    : m_handler(std::move(handler))
{
    listen(m_server, port);
    connect(&m_server, &QTcpServer::newConnection, this, &HttpListener::accept);
}

qsizetype HttpListener::connectionCount() const
{
    const QList<QTcpSocket *> sockets = m_server.findChildren<QTcpSocket *>();
    // A closed socket remains a child until its deferred deletion, so the state is checked.
    return std::count_if(sockets.begin(), sockets.end(), [](const QTcpSocket *socket) {
        return socket->state() == QAbstractSocket::ConnectedState;
    });
}

void HttpListener::dropConnections()
{
    for (QTcpSocket *socket : m_server.findChildren<QTcpSocket *>()) {
        socket->abort();
    }
}

void HttpListener::accept()
{
    // One signal can stand for several waiting connections, so the queue is emptied.
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        // Each connection has its own `input`, which lives in the lambda. Half a request waits
        // there for more bytes, and two that arrive together are answered in turn.
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, input = QByteArray()]() mutable {
            input += socket->readAll();
            while (const auto request = WebRequest::take(input)) {
                answer(*socket, *request);
            }
        });
    }
}

void HttpListener::answer(QTcpSocket &socket, const WebRequest &request)
{
    const WebResponse response = m_handler(request);
    // The handler may itself have dropped the connection, for instance through `dropConnections`.
    if (socket.state() != QAbstractSocket::ConnectedState
        || response.delivery == WebResponse::Delivery::Never) {
        return;
    }
    if (response.delivery == WebResponse::Delivery::HangUp) {
        socket.abort();
        return;
    }
    socket.write(request.method == "HEAD" ? response.head() : response.head() + response.body);
    if (response.delivery == WebResponse::Delivery::Endless) {
        // Whenever all that was written has left, the body is written again, so the response goes
        // on until the connection ends.
        connect(&socket, &QTcpSocket::bytesWritten, this, [&socket, body = response.body] {
            if (socket.bytesToWrite() == 0) {
                socket.write(body);
            }
        });
    }
}

} // namespace devserver
