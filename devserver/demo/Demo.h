#pragma once

#include "devserver/demo/LiveShow.h"
#include "devserver/demo/RecordedShow.h"

namespace devserver {

/// A company with a web site, a meeting that is always about to begin, and a recording of it.
class Demo : public QObject
{
    Q_OBJECT

public:
    /// Throws std::runtime_error when a port is taken or the footage is missing.
    Demo(const Ports &ports, const QDir &footage, double speed);

    Server &server() { return m_server; }
    static QString replayLink();
    /// What clients have asked for so far, one thing a line: "GET /path", "play NAME" or "call NAME".
    QStringList requests();

signals:
    /// For whoever follows the run: a show has begun, lost its audience, or played to its end.
    void reported(const QString &line);
    /// The meeting and its replay have each played to their end, in whatever order their clients came.
    void playedThrough();

private:
    void serveSite(const QDir &footage);
    void follow(const Show &show, const QString &name);

    Server m_server;
    /// A room has one state, so the replay needs a room of its own. Its viewers come in by the other's ports.
    Server m_replayServer;
    LiveShow m_live;
    RecordedShow m_replay;
    /// The shows that have yet to play to their end once.
    QSet<const Show *> m_unfinished;
};

} // namespace devserver
