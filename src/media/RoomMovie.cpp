/*
 * Plays a room movie in one of two ways, fixed at construction: as a converted file over HTTP for
 * the hardware surface, or as a recording over the connection. Exactly one of m_file and
 * m_recording is set, and stream() hides which. Starts, seeks and drift corrections restart the
 * catch-up clock and the buffer ramp together. m_initialMoviePosition is the place in the movie
 * where the stream's time is 0, except while a file waits for its first picture; then it is the
 * place still to be reached.
 */
#include "media/RoomMovie.h"

#include "common/AppContext.h"
#include "platform/device/NetworkAccess.h"

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

// The presenter's movie has gone on while the file was being opened.
constexpr RoomMovie::Seconds OPENING_ALLOWANCE = 300ms;

} // namespace

RoomMovie::RoomMovie(AppContext &oslObj, QString name, Seconds position)
    : m_oslObj(oslObj)
    , m_name(std::move(name))
    , m_initialMoviePosition(position)
    , m_file(usesHardwareVideo(oslObj) ? std::make_unique<FileStream>(oslObj.mixer()) : nullptr)
    , m_recording(m_file ? nullptr : std::make_unique<PlaybackStream>(oslObj.mixer(), oslObj.nc()))
    , m_ramp(oslObj, stream())
    , m_catchUp(
          oslObj.clock(), [this] { return this->position(); },
          [this](const CatchUpCheck::Drift &drift) { onDrift(drift); })
{
    connect(&stream(), &MediaStream::pictureChanged, this, &RoomMovie::onRender);
    // A movie that has ended has not fallen behind.
    connect(&stream(), &MediaStream::completed, this, [this] { m_catchUp.stop(); });
    // The converted file does not come over the connection, but it is the same movie, and the room that
    // plays it is over.
    connect(&oslObj, &AppContext::connectionEnded, this, [this] {
        // A check that went on would find a drift and seek in the stopped stream.
        m_catchUp.stop();
        m_ramp.stop();
        stream().stop();
    });
    play();
}

bool RoomMovie::usesHardwareVideo(const AppContext &oslObj)
{
    return oslObj.isIOS() && oslObj.stageVideoAvail();
}

void RoomMovie::seek(Seconds position)
{
    // A recording that was started at 60 s holds nothing earlier, so going to 20 s means playing
    // anew, while 90 s is a seek to 30 s of stream time. A file still waiting for its picture is
    // opened again with the new target.
    if (position < m_initialMoviePosition || m_waitingForRender) {
        m_initialMoviePosition = position;
        play();
    } else {
        restartClock(position);
        stream().seek(position - m_initialMoviePosition);
    }
}

void RoomMovie::setPaused(bool paused)
{
    // Set first, because restartClock starts the catch-up check only when this is false.
    m_paused = paused;
    if (paused) {
        m_catchUp.stop();
    } else {
        restartClock(position());
    }
    stream().setPaused(paused);
}

QString RoomMovie::streamName() const
{
    constexpr auto FLV_ENDING = ".flv"_L1;
    // "intro.FLV" is asked for as "intro", and "intro.mp4" as "mp4:video_intro.mp4".
    return m_name.endsWith(FLV_ENDING, Qt::CaseInsensitive) ? m_name.chopped(FLV_ENDING.size())
                                                            : "mp4:video_"_L1 + m_name;
}

QUrl RoomMovie::directMovieLink() const
{
    const QString address = u"http://%1/MovieConverter/iOS/%2/%3"_s.arg(
        m_oslObj.roomProperties().HTTPServerIP, Value(m_oslObj.room().roomID).toText(),
        network::pathText(m_name));
    return network::webAddress(address).value_or(QUrl());
}

void RoomMovie::play()
{
    // A file opens at its beginning and can only then be moved, so a later start waits for the
    // first picture. The clock waits too, or the opening would count as drift.
    m_waitingForRender = m_file && m_initialMoviePosition > 0s;
    if (!m_waitingForRender) {
        restartClock(m_initialMoviePosition);
    }
    if (m_file) {
        m_file->play(m_oslObj.http(), directMovieLink());
    } else {
        m_recording->play(streamName(), m_initialMoviePosition);
    }
    // Playing anew, for instance after a seek back, must not set a paused movie going.
    stream().setPaused(m_paused);
}

void RoomMovie::onRender()
{
    if (std::exchange(m_waitingForRender, false)) {
        // Only the first picture after play() gets here. For a start at 60 s the origin becomes 0
        // before seek runs, which therefore takes its short branch and moves the file to 60.3 s.
        seek(std::exchange(m_initialMoviePosition, 0s) + OPENING_ALLOWANCE);
    }
}

void RoomMovie::onDrift(const CatchUpCheck::Drift &drift)
{
    m_oslObj.addLog(drift.describe(streamName(), "initialMoviePosition"_L1, m_initialMoviePosition));
    // seek also restarts the clock, so the next check counts from the expected place.
    seek(drift.expected);
}

void RoomMovie::restartClock(Seconds position)
{
    m_ramp.restart();
    // The presenter's movie stands still too while this one is paused, also after a seek.
    if (!m_paused) {
        m_catchUp.restart(position);
    }
}
