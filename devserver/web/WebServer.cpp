/*
 * Keeps a list of path patterns with their handlers and sends each request from the listener to
 * the first that matches. Files, endless streams and fixed responses are all registered as
 * handlers, so they share one lookup. Requests are recorded before the lookup, which means that
 * unanswered paths appear in the record too.
 */
#include "devserver/web/WebServer.h"

#include <QUrl>

using namespace Qt::StringLiterals;

namespace devserver {

namespace {

bool matchesPath(const QString &pattern, const QString &path)
{
    return pattern.endsWith(u'*') ? path.startsWith(pattern.chopped(1)) : path == pattern;
}

} // namespace

// The listener is the last member, so the routes and the record exist before it is made and
// outlive it on destruction.
WebServer::WebServer(quint16 port)
    : m_listener(port, [this](const WebRequest &request) { return route(request); })
{
}

QUrl WebServer::address(const QString &path) const
{
    return QUrl(u"http://www.localhost:%1"_s.arg(port()) + path);
}

void WebServer::serve(const QString &path, const QByteArray &bytes, const QByteArray &contentType)
{
    // The lambda owns its copy of the file, and every request cuts its own range from it.
    handle(path, [file = WebResponse{bytes, contentType}](const WebRequest &request) {
        return file.inRange(request.headers.value("range"));
    });
}

void WebServer::serveEndless(const QString &path, const QByteArray &bytes, const QByteArray &contentType)
{
    respond(path, {.body = bytes, .contentType = contentType, .delivery = WebResponse::Delivery::Endless});
}

void WebServer::respond(const QString &path, const WebResponse &response)
{
    handle(path, [response](const WebRequest &) { return response; });
}

void WebServer::handle(const QString &path, WebHandler handler)
{
    // The lookup stops at the first match, so putting the newest in front lets it win over older
    // routes, including wider patterns.
    m_routes.prepend({path, std::move(handler)});
}

QList<WebRequest> WebServer::requestsTo(const QString &path) const
{
    QList<WebRequest> matching = m_requests;
    matching.removeIf([&path](const WebRequest &request) { return !matchesPath(path, request.path); });
    return matching;
}

WebResponse WebServer::route(const WebRequest &request)
{
    m_requests.append(request);
    // A copy, so that a handler may change the routes.
    const auto routes = m_routes;
    for (const auto &[pattern, handler] : routes) {
        if (matchesPath(pattern, request.path)) {
            return handler(request);
        }
    }
    return WebResponse::notFound();
}

} // namespace devserver
