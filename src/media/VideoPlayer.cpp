/*
 * Holds the state of the movie window and switches it between its sources. Both start methods
 * first empty the window through removeVideo() and then set up the new source; whether
 * m_youTubeURL has a value decides if an outside video counts as shown. Such a video is revealed
 * at once as an embed page, but with the player only when that reports that it is playing. The
 * presenter's position is kept with the clock time at which it held, so the current position can
 * be worked out later.
 */
#include "media/VideoPlayer.h"

#include "common/AppContext.h"
#include "media/CatchUpCheck.h"

using namespace Qt::StringLiterals;

namespace {

constexpr QSizeF WINDOW_FRAME{2, 30};
constexpr double ROOM_MOVIE_MINIMUM_WIDTH = 300;
constexpr double OUTSIDE_VIDEO_MINIMUM_WIDTH = 320;

} // namespace

VideoPlayer::VideoPlayer(AppContext &oslObj, QObject *parent)
    : QObject(parent)
    , m_oslObj(oslObj)
{
}

void VideoPlayer::startTarvosaMovie(MediaStream &stream)
{
    // Must come first, since it clears the movie pointer. The stream is not owned here; the
    // QPointer turns null if it is destroyed.
    removeVideo();
    m_tarvosaMovie = &stream;
    resize();
}

void VideoPlayer::startYouTube(const QString &url, Seconds position, double width)
{
    removeVideo();
    m_youTubeURL = url;
    setYouTubePosition(position);
    m_youTubeMovieSize.setWidth(width > 0 ? width : YouTubePlayer::INITIAL_WIDTH);
    m_youTubeMovieSize.setHeight(m_youTubeMovieSize.width() / YouTubePlayer::WHRATIO);
    if (m_oslObj.isIOS()) {
        showEmbedPage();
    } else if (m_youTubePlayer) {
        // A player left from an earlier video gets the new one directly. If its page is still
        // loading, the call is dropped there and playerReady leads to the same method later.
        onPlayerReady();
    } else {
        makePlayer();
    }
    resize();
}

void VideoPlayer::removeVideo()
{
    // These checks need m_youTubeURL, so they come before it is reset. The embed page takes no
    // commands and is stopped by loading another page over it. Without an embed page, an outside
    // video implies a player, because startYouTube() makes one or the other.
    if (showsEmbedPage()) {
        m_youTubeWebView->load(u"http://www.%1/pages/kt2/empty.html"_s.arg(m_oslObj.settings().domain()));
    } else if (showsOutsideVideo()) {
        m_youTubePlayer->stop();
    }
    m_tarvosaMovie = nullptr;
    m_youTubeURL.reset();
    m_shown = false;
    m_paused = false;
    m_buffering = false;
    emit changed();
}

void VideoPlayer::setTitle(const QString &title)
{
    m_title = title;
    emit changed();
}

void VideoPlayer::setBuffering(bool buffering)
{
    m_buffering = buffering;
    emit changed();
}

void VideoPlayer::reveal()
{
    m_shown = true;
    setBuffering(false);
}

void VideoPlayer::resize(QSizeF videoSize)
{
    // A default QSizeF is invalid, so the default size applies until a first outside video has set
    // its own. A room movie passes over that size.
    const QSizeF usual = !m_tarvosaMovie && m_youTubeMovieSize.isValid() ? m_youTubeMovieSize : DEFAULT_SIZE;
    m_videoSize = videoSize.isValid() ? videoSize : usual;
    emit changed();
}

void VideoPlayer::showPointerFromPresenter(const QString &userID, QPointF place)
{
    // Pointers are taken over a room movie or the player, not over the embed page.
    if (!m_tarvosaMovie && !(showsOutsideVideo() && m_youTubePlayer)) {
        return;
    }
    if (place.x() == -1) {
        m_pointers.hide(userID);
    } else {
        m_pointers.show(userID, place);
    }
}

void VideoPlayer::setPaused(bool paused)
{
    // The time played so far is added while m_paused still has its old value. Position 10 s noted
    // at clock 100 s and paused at 130 s gives 40 s. Resuming at 200 s adds nothing for the pause
    // and notes 40 s anew at 200 s. Flipping the flag first would lose the 30 s and count the
    // pause.
    setYouTubePosition(m_youTubePosition + playedSincePosition());
    m_paused = paused;
    // The player outlives its video, and must not start that again under a room movie.
    if (m_youTubePlayer && showsOutsideVideo()) {
        paused ? m_youTubePlayer->pause() : m_youTubePlayer->play();
    }
    emit changed();
}

void VideoPlayer::seekYouTube(Seconds position)
{
    setYouTubePosition(position);
    if (m_youTubePlayer) {
        m_youTubePlayer->seekTo(position, true);
    }
}

void VideoPlayer::muteForECurtainYouTube(bool muted)
{
    if (m_youTubePlayer) {
        m_youTubePlayer->mute(muted);
    }
}

QSizeF VideoPlayer::frameSize() const
{
    // The title must stay legible on a dense screen; the border stays a hairline.
    return {WINDOW_FRAME.width(), m_oslObj.constants().getDPIBasedValue(WINDOW_FRAME.height())};
}

double VideoPlayer::minimumWidth() const
{
    return showsOutsideVideo() ? OUTSIDE_VIDEO_MINIMUM_WIDTH : ROOM_MOVIE_MINIMUM_WIDTH;
}

WebPage *VideoPlayer::webPage()
{
    if (m_youTubePlayer) {
        return &m_youTubePlayer->page();
    }
    return m_youTubeWebView ? &*m_youTubeWebView : nullptr;
}

bool VideoPlayer::isLink() const
{
    // Reads the optional without a check, so it may be called only while an outside video is
    // shown.
    return m_youTubeURL->contains(m_oslObj.settings().videoWebHost());
}

void VideoPlayer::setYouTubePosition(Seconds position)
{
    m_youTubePosition = position;
    m_youTubePositionTime = m_oslObj.clock().elapsed();
}

VideoPlayer::Seconds VideoPlayer::playedSincePosition() const
{
    return m_paused ? Seconds(0) : m_oslObj.clock().elapsed() - m_youTubePositionTime;
}

void VideoPlayer::showEmbedPage()
{
    if (!m_youTubeWebView) {
        m_youTubeWebView.emplace(this);
    }
    const QString id = isLink() ? YouTubePlayer::getID2(*m_youTubeURL) : *m_youTubeURL;
    m_youTubeWebView->load(u"http://%1/embed/%2?version=4&autoplay=1&start=%3"_s.arg(
        m_oslObj.settings().videoWebHost(), QString::fromLatin1(QUrl::toPercentEncoding(id)),
        Value(m_youTubePosition.count()).toText()));
    // The embed page reports nothing that could show the window later.
    reveal();
}

void VideoPlayer::makePlayer()
{
    YouTubePlayer &player = m_youTubePlayer.emplace(m_oslObj);
    connect(&player, &YouTubePlayer::playerReady, this, &VideoPlayer::onPlayerReady);
    connect(&player, &YouTubePlayer::stateChanged, this, &VideoPlayer::onPlayerStateChange);
    connect(&player, &YouTubePlayer::playerError, this, &VideoPlayer::videoError);
}

void VideoPlayer::onPlayerReady()
{
    // The page can become ready after its video has been removed.
    if (!showsOutsideVideo()) {
        return;
    }
    // The player loads only when its tab is shown, which can be long after the presenter has started.
    const Seconds played = playedSincePosition();
    // A lag of up to MAX_DELAY is ignored and the video starts at the noted position; beyond it,
    // the whole lag is added. While paused the lag is 0.
    const Seconds start = m_youTubePosition + (played > CatchUpCheck::MAX_DELAY ? played : Seconds(0));
    if (isLink()) {
        m_youTubePlayer->loadVideoByUrl(*m_youTubeURL, start);
    } else {
        m_youTubePlayer->loadVideoById(*m_youTubeURL, start);
    }
}

void VideoPlayer::onPlayerStateChange(int state)
{
    if (state != YouTubePlayer::STATE_PLAYING || !showsOutsideVideo()) {
        return;
    }
    emit outsideVideoSized(m_youTubeMovieSize);
    reveal();
    // Loading starts playback even if the presenter has paused meanwhile, so the pause is repeated
    // once the video plays.
    if (m_paused) {
        m_youTubePlayer->pause();
    }
    // The player may still be muted from an earlier video.
    m_youTubePlayer->mute(m_oslObj.roomState("curtain").toBool() && !m_oslObj.room().iAmPresenter);
}
