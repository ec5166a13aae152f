#pragma once

#include "platform/device/WebPage.h"

#include <QJsonArray>

#include <chrono>

class AppContext;
class Settings;

/// The outside video service's embedded player, without controls, in a web page of the client's own.
/// It fills whatever view shows its page. A call made before it is ready is lost.
class YouTubePlayer : public QObject
{
    Q_OBJECT

public:
    using Seconds = std::chrono::duration<double>;

    static constexpr double INITIAL_WIDTH = 640;
    static constexpr double WHRATIO = 16.0 / 9;

    static constexpr int STATE_ENDED = 0;
    static constexpr int STATE_PLAYING = 1;
    static constexpr int STATE_PAUSED = 2;
    static constexpr int STATE_CUED = 5;

    explicit YouTubePlayer(const AppContext &oslObj);

    /// The id in a watch link or a short link; otherwise empty, or the default video's.
    static QString getID(const Settings &settings, const QString &url, bool useDefault = false);
    /// The last piece of the link's path. A bare id gives itself.
    static QString getID2(const QString &url);
    static bool isServiceLink(const Settings &settings, const QString &url);
    /// The service's page that shows only the link's video.
    static QString playerPageFor(const Settings &settings, const QString &url);

    WebPage &page() { return m_page; }

    void loadVideoById(const QString &id, Seconds start = {});
    void loadVideoByUrl(const QString &url, Seconds start = {});
    void play();
    void pause();
    /// A player that cannot stop is loaded anew.
    void stop();
    void seekTo(Seconds position, bool allowSeekAhead);
    void mute(bool muted);

signals:
    void playerReady();
    void playerError();
    void stateChanged(int state);

private:
    void load();
    void call(const QString &function, const QJsonArray &arguments = {});
    void onMessage(const QString &message);

    const AppContext &m_oslObj;
    WebPage m_page{this};
    bool m_ready = false;
};
