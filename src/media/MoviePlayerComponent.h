#pragma once

#include "media/MovieInfo.h"
#include "media/RoomMovie.h"
#include "media/VideoPlayer.h"
#include "ui/components/ImageCanvasComponent.h"

#include <QRectF>

/// The stage's movie tool: it plays what the presenter plays, and starts, pauses and seeks when they do.
class MoviePlayerComponent : public ImageCanvasComponent
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Components are made in C++.")
    Q_PROPERTY(VideoPlayer *player READ player CONSTANT)
    Q_PROPERTY(bool movieShowing READ isMovieShowing NOTIFY movieChanged)
    /// The movie on iOS's hardware video surface, which lies outside the window; otherwise null.
    Q_PROPERTY(MediaStream *surfaceStream READ surfaceStream NOTIFY movieChanged)
    /// Where that surface lies in the tool.
    Q_PROPERTY(QRectF viewport READ viewport NOTIFY viewportChanged)

public:
    using Seconds = MediaStream::Seconds;

    explicit MoviePlayerComponent(AppContext &oslObj);

    /// Brings the tool to the room state's "movieInfo", as that is once the current handler has returned.
    void initHandleMovie();
    /// Shows the pointer in the room state's "mp_mouse".
    void handleMouseMove();
    void onRecastPause(bool paused);
    /// Where the movie stood when the attendee joined. For a room movie it wins over the record's position.
    void setInitialMoviePosition(Seconds position) { m_initialMoviePosition = position; }
    void muteForECurtain(bool muted);
    void removeMovie();

    /// The skin reports the room that it has.
    Q_INVOKABLE void onResize(QSizeF toolSize);

    VideoPlayer *player() { return &m_player; }
    bool isMovieShowing() const { return m_movieInfo.has_value(); }
    MediaStream *surfaceStream();
    QRectF viewport() const { return m_viewport; }

signals:
    void movieChanged();
    void viewportChanged();

private:
    void handleMovie();
    void playMovie(const MovieInfo &movie);
    void startRoomMovie(const MovieInfo &movie);
    void followChanges(const MovieInfo &previous, const MovieInfo &movie);
    void togglePauseMovie(bool pause);

    void onStreamStatus(const NetStatus &status);
    void onStreamData(const QString &name, const CallArguments &arguments);
    void updateVideoWH(QSizeF size);
    void updateVideoSize();

    /// The record being followed, from the start of its movie to the removal.
    std::optional<MovieInfo> m_movieInfo;
    Seconds m_initialMoviePosition{0};
    std::optional<RoomMovie> m_roomMovie;
    /// A child and no member: the skin is bound to it, and lets go only when the tool reports its
    /// destruction.
    VideoPlayer &m_player;

    QSizeF m_toolSize;
    /// Empty while it is not known.
    QSizeF m_videoSize;
    QRectF m_viewport;
};
