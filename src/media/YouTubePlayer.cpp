/*
 * Runs the video service's script player inside a web page and drives it from C++. Commands go out
 * through call() as a script that invokes callPlayer() in the page; reports come back as a name
 * and a number, which onMessage() turns into signals. Commands given before the page has reported
 * onReady are dropped, not queued, so users of this class wait for playerReady before loading a
 * video.
 */
#include "media/YouTubePlayer.h"

#include "common/AppContext.h"

#include <QJsonDocument>
#include <QUrlQuery>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The presenter drives the player, so it takes no input.
constexpr auto PLAYER_PAGE = R"html(
<meta name="viewport" content="width=device-width, initial-scale=1">
<style>
    body { margin: 0; overflow: hidden; background: black }
    #player { position: fixed; width: 100%; height: 100%; pointer-events: none }
</style>
<div id="player"></div>
<script>
    let player;

    function onYouTubeIframeAPIReady() {
        const report = name => event => ostrelin.post(name + " " + Number(event.data));
        player = new YT.Player("player", {
            playerVars: { controls: 0, disablekb: 1, playsinline: 1, rel: 0 },
            events: { onReady: report("onReady"), onError: report("onError"), onStateChange: report("onStateChange") }
        });
    }

    function callPlayer(name, values) {
        try {
            player[name](...values);
        } catch {
            ostrelin.post("failed " + name);
        }
    }
</script>
<script src="%1"></script>)html"_L1;

QUrl playerScriptAddress(const Settings &settings)
{
    // The script runs in the client's own page, so it comes over plain HTTP only from this device.
    QUrl address(u"https://%1/iframe_api"_s.arg(settings.videoWebHost()));
    if (network::hostToDial(address.host()) != address.host()) {
        address.setScheme(u"http"_s);
    }
    return address;
}

/// A piece without "=" makes the whole query unreadable; an empty piece, as after a final "&", is no piece.
bool isListOfPairs(QStringView query)
{
    return std::ranges::all_of(qTokenize(query, u'&', Qt::SkipEmptyParts),
                               [](QStringView piece) { return piece.contains(u'='); });
}

} // namespace

YouTubePlayer::YouTubePlayer(const AppContext &oslObj)
    : m_oslObj(oslObj)
{
    // Connected before the page loads, so that no report is missed.
    connect(&m_page, &WebPage::messageReceived, this, &YouTubePlayer::onMessage);
    load();
}

QString YouTubePlayer::getID(const Settings &settings, const QString &url, bool useDefault)
{
    QString id;
    // A link on the main domain carries the id in its query: "?a=1&v=abc" gives "abc". A short
    // link carries it after the last slash. With no id found, the result is the default video or,
    // without `useDefault`, empty.
    if (url.contains(settings.videoDomain(), Qt::CaseInsensitive) && url.contains(u'?')) {
        const QString query = url.section(u'?', -1);
        if (isListOfPairs(query)) {
            id = QUrlQuery(query).queryItemValue(u"v"_s, QUrl::FullyDecoded);
        }
    } else if (url.contains(settings.videoShortHost() + u'/', Qt::CaseInsensitive)) {
        id = url.section(u'/', -1);
    }
    return id.isEmpty() && useDefault ? settings.defaultVideoID() : id;
}

QString YouTubePlayer::getID2(const QString &url)
{
    return url.section(u'?', 0, 0).section(u'/', -1);
}

bool YouTubePlayer::isServiceLink(const Settings &settings, const QString &url)
{
    return url.contains(settings.videoDomain(), Qt::CaseInsensitive)
           || url.contains(settings.videoShortHost(), Qt::CaseInsensitive);
}

QString YouTubePlayer::playerPageFor(const Settings &settings, const QString &url)
{
    // Encoded so that characters such as "?" or "&" in the id cannot alter the address.
    const QByteArray id = QUrl::toPercentEncoding(getID(settings, url, true));
    return u"http://%1/v/%2?version=3"_s.arg(settings.videoWebHost(), QLatin1StringView(id));
}

void YouTubePlayer::loadVideoById(const QString &id, Seconds start)
{
    call(u"loadVideoById"_s, {id, start.count()});
}

void YouTubePlayer::loadVideoByUrl(const QString &url, Seconds start)
{
    call(u"loadVideoByUrl"_s, {url, start.count()});
}

void YouTubePlayer::play()
{
    call(u"playVideo"_s);
}

void YouTubePlayer::pause()
{
    call(u"pauseVideo"_s);
}

void YouTubePlayer::stop()
{
    call(u"stopVideo"_s);
}

void YouTubePlayer::seekTo(Seconds position, bool allowSeekAhead)
{
    call(u"seekTo"_s, {position.count(), allowSeekAhead});
}

void YouTubePlayer::mute(bool muted)
{
    call(muted ? u"mute"_s : u"unMute"_s);
}

void YouTubePlayer::load()
{
    // Until the new page reports onReady its player cannot take calls, so they are held off from
    // here on.
    m_ready = false;
    const QString script = playerScriptAddress(m_oslObj.settings()).toString(QUrl::FullyEncoded);
    m_page.showScriptedHtml(PLAYER_PAGE.arg(script.toHtmlEscaped()), QUrl(m_oslObj.serviceURL()));
}

void YouTubePlayer::call(const QString &function, const QJsonArray &arguments)
{
    if (m_ready) {
        // Ids and links come from the room. As JSON they are data, whatever they hold.
        const QByteArray json = QJsonDocument(arguments).toJson(QJsonDocument::Compact);
        // The array is spread into the function's arguments: an id "abc" and a start of 12.5 give
        // callPlayer('loadVideoById', ["abc",12.5]). Both values go into one arg() call, so a "%1"
        // or "%2" inside the JSON is not replaced.
        m_page.runScript(u"callPlayer('%1', %2)"_s.arg(function, QString::fromUtf8(json)));
    }
}

void YouTubePlayer::onMessage(const QString &message)
{
    const QString report = message.section(u' ', 0, 0);
    // "onStateChange 1" gives 1. A report without a usable number arrives as "NaN", which toInt()
    // reads as 0.
    const int code = message.section(u' ', 1).toInt();
    if (report == "onReady"_L1) {
        m_ready = true;
        // Emitted again after each reload of the page, so listeners must cope with repeats.
        emit playerReady();
    } else if (report == "onStateChange"_L1) {
        emit stateChanged(code);
    } else if (report == "onError"_L1 && code > 0) {
        // An error report whose code is 0 or unreadable is passed over.
        emit playerError();
    } else if (message == "failed stopVideo"_L1) {
        // A video that could not be stopped would play on, so the whole page is replaced. Other
        // failed calls have no effect.
        load();
    }
}
