/*
 * Keeps the tool in step with the room's movie record. handleMovie compares the new record with
 * the one in m_movieInfo and then removes, starts or adjusts the movie. An outside video is left
 * to the VideoPlayer; a room movie gets a RoomMovie, whose stream either the player draws or, on
 * the hardware surface, the skin places by means of surfaceStream and viewport. The size may come
 * from the record, the metadata or the picture, and each way ends in updateVideoSize.
 */
#include "media/MoviePlayerComponent.h"

#include "common/AppContext.h"

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

// What a fitted video leaves free of the tool.
constexpr QSizeF VIDEO_MARGIN{10, 15};

} // namespace

MoviePlayerComponent::MoviePlayerComponent(AppContext &oslObj)
    : ImageCanvasComponent(oslObj, u"Media/MoviePlayerSkin.qml"_s)
    , m_player(*new VideoPlayer(oslObj, this))
{
    connect(&m_player, &VideoPlayer::outsideVideoSized, this, &MoviePlayerComponent::updateVideoWH);
}

void MoviePlayerComponent::initHandleMovie()
{
    oslObj().clock().callLater(this, [this] { handleMovie(); });
}

void MoviePlayerComponent::handleMouseMove()
{
    const Value mouse = oslObj().roomState("mp_mouse");
    if (mouse.isRecord()) {
        // A missing xr becomes -1, the x that hides a pointer.
        m_player.showPointerFromPresenter(mouse["userID"].toText(),
                                          {mouse["xr"].numberOr(-1), mouse["yr"].numberOr(0)});
    }
}

void MoviePlayerComponent::onRecastPause(bool paused)
{
    // A pause is always followed, but going on is not: a movie that the presenter had paused stays
    // paused when the replay resumes.
    if (m_movieInfo && paused != m_player.isPaused()
        && (paused || m_movieInfo->state == MovieInfo::STATE_PLAYING)) {
        togglePauseMovie(paused);
    }
}

void MoviePlayerComponent::muteForECurtain(bool muted)
{
    if (m_roomMovie) {
        m_roomMovie->stream().setVolume(muted ? 0 : 1);
    } else if (m_movieInfo) {
        m_player.muteForECurtainYouTube(muted);
    }
}

void MoviePlayerComponent::removeMovie()
{
    // The skin lets go of the stream before the stream goes.
    m_player.removeVideo();
    // Without the record surfaceStream returns null, so the signal lets bindings drop the stream
    // before m_roomMovie destroys it.
    m_movieInfo.reset();
    emit movieChanged();
    m_roomMovie.reset();
    // The joining position holds for one movie only; the next starts from its own record.
    m_initialMoviePosition = 0s;
    m_videoSize = {};
    m_viewport = {};
    emit viewportChanged();
}

void MoviePlayerComponent::onResize(QSizeF toolSize)
{
    m_toolSize = toolSize;
    updateVideoSize();
}

MediaStream *MoviePlayerComponent::surfaceStream()
{
    // Null for an outside video as well, and for a room movie that the player draws itself.
    return m_movieInfo && m_roomMovie && !m_player.tarvosaMovie() ? &m_roomMovie->stream() : nullptr;
}

void MoviePlayerComponent::handleMovie()
{
    const MovieInfo movie = MovieInfo::fromValue(oslObj().roomState("movieInfo"));
    // Another originalName means another movie, so the old one goes first and the new one starts
    // afresh below. With no movie yet, removeMovie must not run, as it would wipe the joining
    // position that startRoomMovie needs.
    if (movie.name.isEmpty() || (m_movieInfo && m_movieInfo->originalName != movie.originalName)) {
        removeMovie();
    }
    if (movie.name.isEmpty()) {
        return;
    }
    // The record is stored before anything starts, because surfaceStream and onStreamData read it
    // from the member.
    if (const std::optional<MovieInfo> previous = std::exchange(m_movieInfo, movie)) {
        followChanges(*previous, movie);
    } else {
        playMovie(movie);
    }
}

void MoviePlayerComponent::playMovie(const MovieInfo &movie)
{
    if (movie.isOutsideVideo) {
        m_player.startYouTube(movie.url, movie.position, movie.size.width());
    } else {
        startRoomMovie(movie);
    }
    m_player.setTitle(movie.title);
    // Sizing comes after the start, since updateVideoSize asks which kind of movie is showing.
    updateVideoWH(movie.size);
    // Starting sets the movie going, so a record in any state but PLAYING has to be paused
    // afterwards.
    if (movie.state != MovieInfo::STATE_PLAYING) {
        togglePauseMovie(true);
    }
    emit movieChanged();
}

void MoviePlayerComponent::startRoomMovie(const MovieInfo &movie)
{
    const Seconds start = m_initialMoviePosition > 0s ? m_initialMoviePosition : movie.position;
    MediaStream &stream = m_roomMovie.emplace(oslObj(), movie.name, start).stream();
    connect(&stream, &MediaStream::dataReceived, this, &MoviePlayerComponent::onStreamData);
    connect(&stream, &MediaStream::pictureChanged, this, [this, &stream] {
        // Not every movie has metadata.
        if (m_videoSize.isEmpty()) {
            // Only a stopgap while no size is known; one from the record or the metadata is not
            // overwritten.
            updateVideoWH(stream.pictureSize());
        }
    });
    // On the hardware surface the player gets no stream to draw, and so no buffer events to reveal
    // it by.
    if (!RoomMovie::usesHardwareVideo(oslObj())) {
        connect(&stream, &MediaStream::statusReported, this, &MoviePlayerComponent::onStreamStatus);
        m_player.startTarvosaMovie(stream);
    }
    m_player.setBuffering(true);
    // A curtain that was closed before the movie began would otherwise not silence the new stream.
    muteForECurtain(oslObj().roomState("curtain").toBool() && !oslObj().room().iAmPresenter);
}

void MoviePlayerComponent::followChanges(const MovieInfo &previous, const MovieInfo &movie)
{
    // The counter marks a seek, not the position: going to 30 s twice leaves the position alike. A
    // position of 0 is not followed.
    if (movie.position > 0s && movie.seekCounter != previous.seekCounter) {
        if (m_roomMovie) {
            m_roomMovie->seek(movie.position);
        } else {
            m_player.seekYouTube(movie.position);
        }
    }
    if (movie.size != previous.size) {
        updateVideoWH(movie.size);
    }
    if (movie.state != previous.state) {
        togglePauseMovie(movie.state == MovieInfo::STATE_PAUSED);
    }
}

void MoviePlayerComponent::togglePauseMovie(bool pause)
{
    if (m_roomMovie) {
        m_roomMovie->setPaused(pause);
    }
    m_player.setPaused(pause);
}

void MoviePlayerComponent::onStreamStatus(const NetStatus &status)
{
    if (status.code == streamcode::BUFFER_FULL || status.code == streamcode::BUFFER_FLUSH) {
        m_player.reveal();
    }
}

void MoviePlayerComponent::onStreamData(const QString &name, const CallArguments &arguments)
{
    // A size in the presenter's record wins over the one in the metadata.
    if (name == MediaStream::META_DATA && m_movieInfo->size.isEmpty()) {
        const QSizeF size = MovieInfo::sizeIn(arguments[0]);
        if (!size.isEmpty()) {
            updateVideoWH(size);
        }
    }
}

void MoviePlayerComponent::updateVideoWH(QSizeF size)
{
    m_videoSize = size;
    updateVideoSize();
}

void MoviePlayerComponent::updateVideoSize()
{
    const QSizeF room = m_toolSize - VIDEO_MARGIN;
    // Until both the video's and the tool's size are known the old layout stays. Either may arrive
    // first, and each arrival calls this again.
    if (m_videoSize.isEmpty() || room.isEmpty() || m_player.showsEmbedPage()) {
        return;
    }
    const QSizeF natural = m_videoSize * oslObj().constants().getDPIBasedValue(1);
    // A video is shrunk but never enlarged: 1280 x 720 in a tool of 800 x 600 has 790 x 585 to
    // fill and becomes 790 x about 444, while 320 x 240 keeps its size.
    const QSizeF fitted = natural.scaled(natural.boundedTo(room), Qt::KeepAspectRatio);
    if (surfaceStream()) {
        m_viewport.setSize(fitted);
        // setSize keeps the top left corner, so the centring has to follow it.
        m_viewport.moveCenter(QRectF({}, m_toolSize).center());
        emit viewportChanged();
    } else {
        m_player.resize(fitted);
    }
}
