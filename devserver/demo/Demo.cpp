/*
 * Runs a live meeting and its replay on two servers, with clients of both coming in through the
 * first one's ports. The constructor hands the replay's media path over to the second server,
 * fills the web site and starts to follow both shows. Their signals become report lines, and a set
 * of unfinished shows tells when both have played to their end.
 */
#include "devserver/demo/Demo.h"

#include "devserver/demo/Footage.h"

using namespace Qt::StringLiterals;

namespace devserver {

// Both shows get the first server's web address, since serveSite() puts the pages only there.
Demo::Demo(const Ports &ports, const QDir &footage, double speed)
    : m_server(ports)
    , m_live(m_server, {footage, m_server.web().address({}).toString(), speed})
    , m_replay(m_replayServer, {footage, m_server.web().address({}).toString(), speed})
{
    m_server.media().handOver(u"/R%1/"_s.arg(ServicePages::ROOM_ID), m_replayServer.media());
    serveSite(footage);
    follow(m_live, u"The meeting"_s);
    follow(m_replay, u"The replay"_s);
}

QString Demo::replayLink()
{
    constexpr qsizetype RECORD_FIELD = 15;
    constexpr qsizetype VIEWER_FIELD = 20;

    QStringList fields = Server::link().split(u',');
    // Makes sure that field 20 exists, counting from 0. Fields that the login link lacks are
    // filled with empty ones, and fields beyond it are cut off.
    fields.resize(VIEWER_FIELD + 1);
    fields[RECORD_FIELD] = QString::number(RecordedShow::RECORD_ID);
    fields[VIEWER_FIELD] = u"1"_s;
    return fields.join(u',');
}

QStringList Demo::requests()
{
    QStringList lines;
    for (Server *server : {&m_server, &m_replayServer}) {
        const QString prefix = server == &m_server ? QString() : u"replay: "_s;
        for (const WebRequest &request : server->web().requests()) {
            lines.append(prefix + QString::fromLatin1(request.method) + u' ' + request.path);
        }
        for (const auto &[name, start] : server->streams().plays()) {
            const QString from = start.count() > 0 ? u" from %1 ms"_s.arg(start.count()) : QString();
            lines.append(prefix + "play "_L1 + name + from);
        }
        for (const QString &name : server->media().callNames()) {
            lines.append(prefix + "call "_L1 + name);
        }
    }
    // Keeps the first of equal lines. The list is grouped by server and then by kind of request,
    // so it does not show the order in time across the groups.
    lines.removeDuplicates();
    return lines;
}

void Demo::serveSite(const QDir &footage)
{
    WebServer &web = m_server.web();
    const auto page = [](const char *name) {
        return footage::read(u":/demo/site/"_s + QLatin1StringView(name));
    };
    web.serve(ServicePages::NOTICE, page("notice.html"), "text/html");
    web.serve(u"/shares"_s, page("shares.html"), "text/html");
    web.serve(u"/goodbye"_s, page("goodbye.html"), "text/html");
    web.serve(u"/style.css"_s, page("style.css"), "text/css");
    web.serve(u"/get_image.php"_s, footage::read(footage.filePath(u"logo.png"_s)), "image/png");
}

// A show counts once it has played to its end. One whose audience leaves before that begins again when
// someone comes back, as a client does after a lost connection, and is waited for.
void Demo::follow(const Show &show, const QString &name)
{
    m_unfinished.insert(&show);
    connect(&show, &Show::began, this, [this, name] { emit reported(name + " has begun."_L1); });
    connect(&show, &Show::deserted, this, [this, name] {
        emit reported(name + " has lost its audience, and begins again when someone comes back."_L1);
    });
    connect(&show, &Show::ended, this, [this, &show, name] {
        emit reported(name + " has played to its end."_L1);
        // A show can end more than once, but remove() succeeds only the first time, so
        // playedThrough() is emitted once, by whichever show finishes last.
        if (m_unfinished.remove(&show) && m_unfinished.isEmpty()) {
            emit playedThrough();
        }
    });
}

} // namespace devserver
