#pragma once

#include "devserver/Server.h"
#include "devserver/demo/Timeline.h"
#include "devserver/screen/ScreenShare.h"

#include <QDir>

namespace devserver {

/// The scripted meeting in a server's room. It begins when the first attendee arrives, repeats for as long as
/// anyone stays, and is wound back when the last has gone.
class Show : public QObject
{
    Q_OBJECT

public:
    struct Options
    {
        QDir footage; ///< What the studio has made.
        QString site; ///< The company's web site.
        double speed; ///< Of the script. Sound and pictures keep their own pace.
    };

signals:
    void began();
    /// The last attendee has left before the end. The show begins again when someone comes back.
    void deserted();
    /// The show has played to its end; it begins again at once.
    void ended();

protected:
    Show(Server &server, const Options &options, bool isRecorded);

    /// Each round begins with this.
    virtual void rewind() = 0;
    virtual void startShare(std::chrono::milliseconds startTime) = 0;
    virtual void onCue(const QString &name, const Value &value);
    /// Tells those who join how far things have got.
    virtual void updateJoinInfo();

    Server &server() { return m_server; }
    Timeline &timeline() { return m_timeline; }
    ScreenShare &share() { return m_share; }
    const Packets &presenter() const { return m_presenter; }

private:
    void furnishRoom(const Options &options);
    void welcome(Peer &client);
    void onJoined(const QString &objectName, Peer &client);
    void onLeft();
    void showMovie();
    double moviePosition() const;

    Server &m_server;
    Packets m_presenter;
    ScreenShare m_share;
    Timeline m_timeline;
    bool m_isAttended = false;
};

} // namespace devserver
