#pragma once

#include "devserver/web/WebMessages.h"

#include <QTcpServer>

namespace devserver {

/// As much of HTTP/1.1 as the client and ffmpeg need: one handler answers every request at once.
class HttpListener : public QObject
{
    Q_OBJECT

public:
    HttpListener(quint16 port, WebHandler handler);

    quint16 port() const { return m_server.serverPort(); }
    qsizetype connectionCount() const;
    void dropConnections();

private:
    void accept();
    void answer(QTcpSocket &socket, const WebRequest &request);

    QTcpServer m_server;
    WebHandler m_handler;
};

} // namespace devserver
