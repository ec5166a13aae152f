/*
 * Joins what all streams share: it passes the playout's signals on as statuses and picture
 * changes, and turns times from outside into usable positions.
 */
#include "platform/playback/MediaStream.h"

using namespace std::chrono_literals;
using std::chrono::milliseconds;

MediaStream::MediaStream(AudioMixer &mixer)
    : m_playout(mixer)
{
    connect(&m_playout, &Playout::filled, this, [this] { report(streamcode::BUFFER_FULL); });
    connect(&m_playout, &Playout::ranEmpty, this, [this] { report(streamcode::BUFFER_EMPTY); });
    connect(&m_playout.video(), &VideoTrack::pictureChanged, this, &MediaStream::pictureChanged);
}

void MediaStream::close()
{
    stop();
    m_playout.video().clearPicture();
}

void MediaStream::setPaused(bool paused)
{
    m_playout.setPaused(paused);
}

void MediaStream::setBufferTime(Seconds time)
{
    // Not a number fails the comparison too, and becomes 0.
    m_bufferTime = time > 0s ? time : 0s;
    m_playout.setBufferTime(toPosition(time));
}

milliseconds MediaStream::toPosition(Seconds time)
{
    constexpr Seconds LONGEST = milliseconds(std::numeric_limits<qint32>::max());
    // Limited before rounding, so that an endless time cannot overflow the integer; the longest is
    // 2147483647 ms, nearly 25 days.
    return time > 0s ? std::chrono::round<milliseconds>(std::min(time, LONGEST)) : 0ms;
}

void MediaStream::report(const NetStatus &status)
{
    emit statusReported(status);
    // Sent second, so receivers of failed() have already been told the reason.
    if (status.isError()) {
        emit failed();
    }
}

void MediaStream::reportCompletion()
{
    emit dataReceived(PLAY_STATUS, Value::List{NetStatus::notice(streamcode::PLAY_COMPLETE).info});
    emit completed();
}
