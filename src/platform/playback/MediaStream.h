#pragma once

#include "platform/playback/Playout.h"
#include "platform/playback/StreamCodes.h"
#include "platform/rtmp/CallTable.h"
#include "platform/rtmp/NetStatus.h"

#include <QQmlEngine>

/// Something that plays: heard through the mixer, and seen in any `VideoItem` that is given it.
class MediaStream : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Streams are made by the components that play them.")

public:
    using Seconds = std::chrono::duration<double>;

    // The names of the data messages that every kind of stream has.
    static constexpr QLatin1StringView META_DATA{"onMetaData"};
    static constexpr QLatin1StringView PLAY_STATUS{"onPlayStatus"};

    /// Ends the play. The last picture stays.
    virtual void stop() = 0;
    /// Ends the play, and takes the picture away. A closed stream can play again.
    void close();
    /// Goes to a `time()`. A paused stream stays paused.
    virtual void seek(Seconds time) = 0;
    void pause() { setPaused(true); }
    void resume() { setPaused(false); }
    virtual void setPaused(bool paused);
    bool isPaused() const { return m_playout.isPaused(); }

    /// From 0 to 1.
    void setVolume(double volume) { m_playout.setVolume(volume); }
    double volume() const { return m_playout.volume(); }
    /// How far ahead the source is asked to be. As it stands at a play or a seek, it is also how much is
    /// buffered before playing begins.
    virtual void setBufferTime(Seconds time);
    Seconds bufferTime() const { return m_bufferTime; }
    Seconds bufferLength() const { return m_playout.bufferLength(); }
    /// Counted from where the play began.
    Seconds time() const { return m_playout.position(); }

    /// Converts the current frame; a null image when there is none.
    QImage picture() { return m_playout.video().picture(); }
    QSize pictureSize() const { return m_playout.video().pictureSize(); }

signals:
    // A receiver may play, stop or close the stream, but must not destroy it before it has returned.
    void statusReported(const NetStatus &status);
    /// A data message, at its place on the timeline.
    void dataReceived(const QString &name, const CallArguments &arguments);
    /// Everything has been played out. It follows the data message that says so.
    void completed();
    /// Follows every status that is an error.
    void failed();
    void pictureChanged();

protected:
    explicit MediaStream(AudioMixer &mixer);

    /// Times come from the room, so anything negative, endless or not a number is made harmless.
    static std::chrono::milliseconds toPosition(Seconds time);

    Playout &playout() { return m_playout; }
    const Playout &playout() const { return m_playout; }
    void report(const NetStatus &status);
    void report(const QString &code) { report(NetStatus::notice(code)); }
    void reportCompletion();

private:
    Playout m_playout;
    Seconds m_bufferTime{0};
};
