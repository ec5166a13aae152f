#pragma once

#include "media/BufferRamp.h"
#include "media/CatchUpCheck.h"
#include "platform/playback/FileStream.h"
#include "platform/playback/PlaybackStream.h"

/// One of the room's own movies, from its start to its removal, kept in step with the presenter's.
/// It comes from the media server; on iOS with hardware video it is a converted file, fetched over HTTP.
class RoomMovie : public QObject
{
    Q_OBJECT

public:
    using Seconds = MediaStream::Seconds;

    /// Starts to play at once.
    RoomMovie(AppContext &oslObj, QString name, Seconds position);

    static bool usesHardwareVideo(const AppContext &oslObj);

    MediaStream &stream() { return m_file ? static_cast<MediaStream &>(*m_file) : *m_recording; }
    void seek(Seconds position);
    void setPaused(bool paused);

private:
    QString streamName() const;
    QUrl directMovieLink() const;
    Seconds position() { return m_initialMoviePosition + stream().time(); }

    void play();
    void onRender();
    void onDrift(const CatchUpCheck::Drift &drift);
    void restartClock(Seconds position);

    AppContext &m_oslObj;
    const QString m_name;
    /// Where in the movie the stream's time is 0. A file has it only until it has jumped there.
    Seconds m_initialMoviePosition;
    bool m_waitingForRender = false;
    bool m_paused = false;

    // Exactly one of the two exists.
    const std::unique_ptr<FileStream> m_file;
    const std::unique_ptr<PlaybackStream> m_recording;
    BufferRamp m_ramp;
    CatchUpCheck m_catchUp;
};
