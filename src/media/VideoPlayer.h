#pragma once

#include "media/YouTubePlayer.h"
#include "platform/playback/MediaStream.h"
#include "ui/components/PointerListModel.h"

#include <QPointer>
#include <QSizeF>

/// The window in which the movie tool shows one thing at a time: a room movie, the outside video service's
/// player or, on iOS, that service's embed page. Other users' pointers lie over it.
class VideoPlayer : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The movie tool owns its window.")
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(bool shown READ isShown NOTIFY changed)
    Q_PROPERTY(bool paused READ isPaused NOTIFY changed)
    Q_PROPERTY(bool buffering READ isBuffering NOTIFY changed)
    Q_PROPERTY(QSizeF videoSize READ videoSize NOTIFY changed)
    /// What the frame adds to the video's size.
    Q_PROPERTY(QSizeF frameSize READ frameSize CONSTANT)
    Q_PROPERTY(double minimumWidth READ minimumWidth NOTIFY changed)
    Q_PROPERTY(MediaStream *tarvosaMovie READ tarvosaMovie NOTIFY changed)
    /// The outside player's page or the embed page, once there is one. It stays between videos.
    Q_PROPERTY(WebPage *webPage READ webPage NOTIFY changed)
    Q_PROPERTY(bool showsOutsideVideo READ showsOutsideVideo NOTIFY changed)
    Q_PROPERTY(PointerListModel *pointers READ pointers CONSTANT)

public:
    using Seconds = MediaStream::Seconds;

    static constexpr QSizeF DEFAULT_SIZE{480, 360};

    VideoPlayer(AppContext &oslObj, QObject *parent);

    void startTarvosaMovie(MediaStream &stream);
    /// `url` is a video's id, or a link on the service's web host. A width of 0 stands for the usual one.
    void startYouTube(const QString &url, Seconds position, double width);
    /// Empties the window and hides it.
    void removeVideo();

    void setTitle(const QString &title);
    void setBuffering(bool buffering);
    /// Shows the window, whose video has begun.
    void reveal();
    /// Without a size it takes the last outside video's, or else the default.
    void resize(QSizeF videoSize = {});
    /// The place is in fractions of the video's width and height. An x of -1 hides the pointer.
    void showPointerFromPresenter(const QString &userID, QPointF place);

    // Of an outside video, these reach only the player; the embed page cannot be driven.
    void setPaused(bool paused);
    void seekYouTube(Seconds position);
    void muteForECurtainYouTube(bool muted);

    QString title() const { return m_title; }
    bool isShown() const { return m_shown; }
    bool isPaused() const { return m_paused; }
    bool isBuffering() const { return m_buffering; }
    QSizeF videoSize() const { return m_videoSize; }
    QSizeF frameSize() const;
    double minimumWidth() const;
    MediaStream *tarvosaMovie() const { return m_tarvosaMovie; }
    WebPage *webPage();
    bool showsOutsideVideo() const { return m_youTubeURL.has_value(); }
    bool showsEmbedPage() const { return m_youTubeWebView && showsOutsideVideo(); }
    PointerListModel *pointers() { return &m_pointers; }

signals:
    void changed();
    /// An outside video plays, and would like this size.
    void outsideVideoSized(QSizeF size);
    void videoError();

private:
    bool isLink() const;
    void setYouTubePosition(Seconds position);
    Seconds playedSincePosition() const;
    void showEmbedPage();
    void makePlayer();
    void onPlayerReady();
    void onPlayerStateChange(int state);

    AppContext &m_oslObj;
    QString m_title;
    bool m_shown = false;
    bool m_paused = false;
    bool m_buffering = false;
    QSizeF m_videoSize = DEFAULT_SIZE;
    PointerListModel m_pointers{this};

    QPointer<MediaStream> m_tarvosaMovie;
    std::optional<QString> m_youTubeURL;
    Seconds m_youTubePosition{0};
    /// When the presenter's video was at that position, on the clock.
    std::chrono::milliseconds m_youTubePositionTime{0};
    QSizeF m_youTubeMovieSize;
    std::optional<YouTubePlayer> m_youTubePlayer;
    std::optional<WebPage> m_youTubeWebView;
};
