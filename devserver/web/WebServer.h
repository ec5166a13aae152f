#pragma once

#include "devserver/web/HttpListener.h"

namespace devserver {

/// The service's web host: what is served at which path, and a record of what was asked for.
///
/// A later route replaces an earlier one of its path. A path that ends in "*" stands for all that begin so.
class WebServer
{
public:
    explicit WebServer(quint16 port = 0);

    quint16 port() const { return m_listener.port(); }
    /// The address of a path, under the name by which the client knows the host.
    QUrl address(const QString &path) const;

    /// Serves a file, or the part of it that a "Range" header asks for.
    void serve(const QString &path, const QByteArray &bytes,
               const QByteArray &contentType = "application/octet-stream");
    /// Serves the bytes over and over, as a radio station does.
    void serveEndless(const QString &path, const QByteArray &bytes,
                      const QByteArray &contentType = "audio/mpeg");
    /// Gives every request the same response: an error status, a redirection, no answer at all.
    void respond(const QString &path, const WebResponse &response);
    void handle(const QString &path, WebHandler handler);

    const QList<WebRequest> &requests() const { return m_requests; }
    QList<WebRequest> requestsTo(const QString &path) const;

    qsizetype connectionCount() const { return m_listener.connectionCount(); }
    void dropConnections() { m_listener.dropConnections(); }

private:
    WebResponse route(const WebRequest &request);

    QList<std::pair<QString, WebHandler>> m_routes; ///< The latest first.
    QList<WebRequest> m_requests;
    HttpListener m_listener;
};

} // namespace devserver
