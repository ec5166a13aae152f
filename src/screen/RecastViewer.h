#pragma once

#include "platform/playback/PlaybackStream.h"
#include "screen/ProjectionInfo.h"
#include "ui/components/SkinnedComponent.h"

#include <QPointF>

class AppContext;

/// Plays one recorded screen share: a video stream whose data messages move the presenter's pointer.
class RecastViewer : public SkinnedComponent
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The live image tool owns it.")
    Q_PROPERTY(MediaStream *stream READ stream NOTIFY streamChanged)
    Q_PROPERTY(QSize pictureSize READ pictureSize NOTIFY pictureSizeChanged)
    Q_PROPERTY(bool showsCursor READ showsCursor NOTIFY cursorChanged)
    /// In the recorded screen's pixels.
    Q_PROPERTY(QPointF cursorPosition READ cursorPosition NOTIFY cursorChanged)

public:
    explicit RecastViewer(AppContext &oslObj);

    /// Null while no share plays.
    MediaStream *stream() const { return m_stream.get(); }
    bool isPlaying(int recastProjNo) const { return m_stream && m_recastProjNo == recastProjNo; }
    QSize pictureSize() const { return m_pictureSize; }
    bool showsCursor() const { return m_cursor.has_value(); }
    QPointF cursorPosition() const { return m_cursor.value_or(QPointF()); }

    /// Plays the share from where the attendee joined the replay, in place of any other.
    void play(const ProjectionInfo &share, int numOfUsers);
    void close();
    /// `position` is in milliseconds on the recording's clock.
    void seek(double position);
    void setPaused(bool paused);

signals:
    void streamChanged();
    void pictureSizeChanged();
    void cursorChanged();

private:
    void playFrom(MediaStream::Seconds start);
    void onData(const QString &name, const CallArguments &arguments);
    void onMU(const Value &position);
    void setPictureSize(QSize size);
    void setCursor(std::optional<QPointF> position);

    AppContext &m_oslObj;
    std::unique_ptr<PlaybackStream> m_stream;
    int m_recastProjNo = 0;
    QString m_streamName;
    MediaStream::Seconds m_startTime{0};
    QSize m_pictureSize{0, 0};
    std::optional<QPointF> m_cursor;
};
