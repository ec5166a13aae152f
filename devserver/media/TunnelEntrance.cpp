/*
 * Carries each peer over separate HTTP posts. An open request asks `m_admit` for a peer and
 * answers with the id of a new tunnel; later requests name that id, hand in bytes with "send", and
 * take away what the peer has put out meanwhile. Since a reply can only follow a request, output
 * gathers in the tunnel's outbox until the client asks again.
 */
#include "devserver/media/TunnelEntrance.h"

using namespace Qt::StringLiterals;

namespace devserver {

namespace {

/// A client that has not asked for this long is gone.
constexpr std::chrono::seconds TUNNEL_EXPIRY{90};
constexpr char POLLING_HINT = 1;

WebResponse tunnelResponse(const QByteArray &body)
{
    return {body, "application/x-fcs"};
}

} // namespace

TunnelEntrance::TunnelEntrance(Clock &clock, quint16 port, std::function<Peer *()> admit)
    : m_clock(clock)
    , m_admit(std::move(admit))
    , m_listener(port, [this](const WebRequest &request) { return answer(request); })
{
}

WebResponse TunnelEntrance::answer(const WebRequest &request)
{
    // As strict as the strictest real server.
    if (request.method != "POST" || request.body.isEmpty()
        || request.headers.value("content-type") != "application/x-fcs") {
        return {.status = 400};
    }
    const QString verb = request.path.section(u'/', 1, 1);
    const QString id = request.path.section(u'/', 2, 2);
    if (verb == "open"_L1) {
        return open();
    }
    const auto found = m_tunnels.find(id);
    if (found == m_tunnels.end()) {
        return WebResponse::notFound();
    }
    if (verb == "close"_L1) {
        close(id);
        return tunnelResponse(QByteArray(1, '\0'));
    }
    Tunnel &tunnel = found->second;
    tunnel.expiry->start();
    if (verb == "send"_L1 && tunnel.peer) {
        tunnel.peer->receive(request.body);
    }
    // A peer that has closed may still have last words in the outbox. They go out first, and the
    // request after that finds nothing and removes the tunnel.
    if (!tunnel.peer && tunnel.outbox.isEmpty()) {
        close(id);
        return WebResponse::notFound();
    }
    // The exchange empties the outbox, so no byte goes out twice. With 5 bytes waiting the body
    // has 6; an idle poll gets the hint alone.
    return tunnelResponse(POLLING_HINT + std::exchange(tunnel.outbox, {}));
}

WebResponse TunnelEntrance::open()
{
    Peer *peer = m_admit();
    if (!peer) {
        return {.status = 403};
    }
    // Counts up before use, so the first id is "1001".
    const QString id = QString::number(++m_lastId);
    Tunnel &tunnel = m_tunnels[id];
    tunnel.peer = peer;
    tunnel.expiry = std::make_unique<Timer>(m_clock, [this, id] { close(id); });
    tunnel.expiry->start(TUNNEL_EXPIRY);
    // A peer says nothing once it has closed, and a tunnel is never forgotten before that.
    connect(peer, &Peer::output, this, [&tunnel](const QByteArray &bytes) { tunnel.outbox += bytes; });
    connect(peer, &Peer::closed, this, [&tunnel] { tunnel.peer = nullptr; });
    return tunnelResponse(id.toLatin1() + '\n');
}

// The id must be in the map, as `at` throws otherwise. The peer closes before the erase because
// its handlers hold a reference to the tunnel.
void TunnelEntrance::close(const QString &id)
{
    if (Peer *peer = m_tunnels.at(id).peer) {
        peer->close();
    }
    m_tunnels.erase(id);
}

} // namespace devserver
