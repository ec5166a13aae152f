/*
 * Gives a web server the routes of an embedded video player: its script, one page for every embed
 * path, and an address whose posted bodies are kept in order of arrival.
 */
#include "devserver/web/VideoService.h"

#include <QFile>

using namespace Qt::StringLiterals;

namespace devserver {

namespace {

// The callback stands before the script that loads the player, so that it exists by the time that
// script runs. Without a start in the query, Number(null) gives 0.
constexpr auto EMBED_PAGE = R"(<!DOCTYPE html>
<body style="margin: 0"><div id="player" style="position: fixed; inset: 0"></div>
<script>
    function onYouTubeIframeAPIReady() {
        const start = Number(new URLSearchParams(location.search).get("start"));
        const player = new YT.Player("player", {
            events: { onReady: () => player.loadVideoByUrl(location.href, start) }
        });
    }
</script>
<script src="/iframe_api"></script>)";

} // namespace

VideoService::VideoService(WebServer &web)
{
    QFile script(u":/devserver/web/player.js"_s);
    script.open(QIODevice::ReadOnly);
    web.serve(u"/iframe_api"_s, script.readAll(), "text/javascript");
    web.serve(u"/embed/*"_s, EMBED_PAGE, "text/html");
    // The handler holds this object, which must live for as long as the server may call the route.
    web.handle(u"/player_calls"_s, [this](const WebRequest &request) {
        m_calls.append(QString::fromUtf8(request.body));
        return WebResponse();
    });
}

} // namespace devserver
