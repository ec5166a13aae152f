#pragma once

#include "platform/playback/PlaybackStream.h"

class AppContext;

/// Plays one recorded sound of the media server, once or over and over.
class StreamPlayer : public QObject
{
    Q_OBJECT

public:
    using Seconds = MediaStream::Seconds;

    explicit StreamPlayer(AppContext &oslObj);

    /// The name is that of an MP3 or MP4 file; without an ending it is taken for an MP3.
    void play(const QString &name, Seconds start = {}, bool loop = false);
    void stop();
    void setPaused(bool paused) { m_stream.setPaused(paused); }

signals:
    /// The sound has played to its end, the server cannot play it, or the connection has ended.
    void ended();

private:
    void onCompleted();
    void end();

    PlaybackStream m_stream;
    QString m_streamName;
    bool m_loop = false;
};
