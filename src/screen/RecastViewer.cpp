/*
 * Opens a fresh stream for each share and turns the messages that arrive on it into a picture size
 * and a pointer position, announced by signals. Starting and seeking both end in `playFrom`, which
 * plays the stored stream name from an offset, so `play` stores the name and the start time first.
 * Messages come in through `onData`, which hands them to the setters.
 */
#include "screen/RecastViewer.h"

#include "common/AppContext.h"

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

/// The server of a larger room delivers less evenly, and gets a longer buffer.
constexpr int LARGE_ROOM_USERS = 300;
constexpr QPoint HIDDEN_CURSOR_POSITION(65535, 65535);

} // namespace

RecastViewer::RecastViewer(AppContext &oslObj)
    : SkinnedComponent(u"Screen/RecastViewerSkin.qml"_s)
    , m_oslObj(oslObj)
{
}

void RecastViewer::play(const ProjectionInfo &share, int numOfUsers)
{
    // Also clears the last share's pointer, which would otherwise stay until the new stream sends
    // a position.
    close();
    m_recastProjNo = share.recastProjNo;
    m_streamName = u"%1/projection_%2"_s.arg(m_oslObj.room().recordID, QString::number(share.recastProjNo));
    m_startTime = share.startTime;
    setPictureSize(share.size);

    m_stream = std::make_unique<PlaybackStream>(m_oslObj.mixer(), m_oslObj.nc());
    connect(m_stream.get(), &MediaStream::dataReceived, this, &RecastViewer::onData);
    m_stream->setBufferTime(numOfUsers > LARGE_ROOM_USERS ? 2s : 1s);
    if (const double joinedAt = m_oslObj.room().initialRecastPosition; joinedAt > 0) {
        seek(joinedAt);
    } else {
        playFrom(PlaybackStream::LIVE_OR_RECORDED);
    }
    emit streamChanged();
}

void RecastViewer::close()
{
    // `m_stream` is null before the signal, so its receivers read no stream, while the old one
    // lives until the block ends.
    if (const std::unique_ptr<PlaybackStream> ended = std::move(m_stream)) {
        emit streamChanged();
        setCursor(std::nullopt);
    }
}

void RecastViewer::seek(double position)
{
    if (m_stream) {
        // For a share that began at 60000, position 90000 plays from 30 s; position 50000 gives
        // -10 s, which is raised to 0.
        playFrom(std::max<MediaStream::Seconds>(0s, position * 1ms - m_startTime));
    }
}

void RecastViewer::setPaused(bool paused)
{
    if (m_stream) {
        m_stream->setPaused(paused);
    }
}

void RecastViewer::playFrom(MediaStream::Seconds start)
{
    m_stream->play(m_streamName, start);
    // Or the picture would run ahead of a replay that stands still.
    if (m_oslObj.roomState("recastPaused").toBool()) {
        m_stream->pause();
    }
}

void RecastViewer::onData(const QString &name, const CallArguments &arguments)
{
    const Value info = arguments[0];
    if (name == u"onMU") {
        onMU(info);
    } else if (name == MediaStream::META_DATA) {
        // A side that is zero or negative leaves the known one as it was.
        const auto sideOr = [](const Value &side, int known) {
            return side.toInt32() > 0 ? side.toInt32() : known;
        };
        setPictureSize(
            {sideOr(info["width"], m_pictureSize.width()), sideOr(info["height"], m_pictureSize.height())});
    }
}

void RecastViewer::onMU(const Value &position)
{
    const QPoint point(position["x"].toInt32(), position["y"].toInt32());
    setCursor(point == HIDDEN_CURSOR_POSITION ? std::nullopt : std::optional<QPointF>(point));
}

void RecastViewer::setPictureSize(QSize size)
{
    m_pictureSize = size.expandedTo({0, 0});
    emit pictureSizeChanged();
}

void RecastViewer::setCursor(std::optional<QPointF> position)
{
    // A repeated position emits nothing.
    if (std::exchange(m_cursor, position) != position) {
        emit cursorChanged();
    }
}
