/*
 * Drives one play on the server and feeds what arrives into the playout. Packets and data messages
 * are filtered, given a position by the timeline and pushed; data messages wait in `m_waitingData`
 * until their cue is reached. `m_flow` records what the server was last told, and regulateFlow()
 * compares it with the pause and the fill of the buffer whenever one of them may have changed. A
 * play that was cut off is requested again from the timeline's end, so the buffer plays on across
 * the gap.
 */
#include "platform/playback/PlaybackStream.h"

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using std::chrono::milliseconds;

namespace {

/// These are about the stream and not part of it, and servers give them any timestamp.
bool isUntimed(const QString &dataName)
{
    return dataName == MediaStream::META_DATA || dataName == MediaStream::PLAY_STATUS
           || dataName == "|RtmpSampleAccess"_L1;
}

} // namespace

PlaybackStream::PlaybackStream(AudioMixer &mixer, RtmpConnection &connection)
    : MediaStream(mixer)
    , m_clock(connection.clock())
    , m_wire(connection)
{
    connect(&connection, &RtmpConnection::lost, this, &PlaybackStream::onLost);
    // onLost() has left the play as CutOff, which makes regulateFlow() request the rest.
    connect(&connection, &RtmpConnection::established, this, &PlaybackStream::regulateFlow);

    connect(&m_wire, &RtmpStream::status, this, &PlaybackStream::onStatus);
    connect(&m_wire, &RtmpStream::dataReceived, this, &PlaybackStream::onData);
    connect(&m_wire, &RtmpStream::audioReceived, this, [this](quint32 timestamp, const QByteArray &body) {
        m_audioRate.add(m_clock.elapsed(), body.size());
        onPacket(timestamp, m_tags.readAudio(body));
    });
    connect(&m_wire, &RtmpStream::videoReceived, this, [this](quint32 timestamp, const QByteArray &body) {
        onPacket(timestamp, m_tags.readVideo(body));
    });

    connect(&playout(), &Playout::filled, this, &PlaybackStream::regulateFlow);
    connect(&playout(), &Playout::gotRoom, this, &PlaybackStream::regulateFlow);
    connect(&playout(), &Playout::cueReached, this, &PlaybackStream::onCue);
    connect(&playout(), &Playout::finished, this, &PlaybackStream::reportCompletion);
}

void PlaybackStream::play(const QString &name, Seconds start)
{
    m_name = name;
    // The negative starts are sorted out first, because toPosition() would turn them into 0.
    m_start = start == LIVE_ONLY ? RtmpStream::LIVE_ONLY
              : start < 0s       ? RtmpStream::LIVE_OR_RECORDED
                                 : toPosition(start);
    // Not through this class's setPaused(), whose regulateFlow() could still send something for
    // the earlier play.
    playout().setPaused(false);
    startBuffering(0ms);
    request(0ms);
}

void PlaybackStream::stop()
{
    // Set first: regulateFlow() does nothing for an idle stream, whatever the calls below set off.
    m_flow = Flow::Idle;
    m_wire.close();
    playout().stop();
    m_waitingData.clear();
}

void PlaybackStream::seek(Seconds time)
{
    if (m_flow == Flow::Idle || isLive()) {
        return;
    }
    const milliseconds position = toPosition(time);
    startBuffering(position);
    // In any other state, such as after the end or while the server is paused, a new request takes
    // the seek's place.
    if (m_canSeekOnWire && m_flow == Flow::Sending) {
        anchorAt(position);
        ++m_unansweredSeeks;
        m_wire.seek(position);
    } else {
        request(position);
    }
}

void PlaybackStream::setPaused(bool paused)
{
    MediaStream::setPaused(paused);
    regulateFlow();
}

void PlaybackStream::setBufferTime(Seconds time)
{
    MediaStream::setBufferTime(time);
    m_wire.setBufferLength(toPosition(time));
}

MediaStream::Seconds PlaybackStream::liveDelay() const
{
    if (m_flow == Flow::Idle || !m_liveOrigin) {
        return 0s;
    }
    // With the origin at 10 s, the clock at 25 s and position 14 s playing, the delay is 1 s.
    return std::max(m_clock.elapsed() - *m_liveOrigin - playout().position(), 0ms);
}

MediaStream::Seconds PlaybackStream::mediaTime() const
{
    return std::max(m_timeline.timestampAt(playout().position()).value_or(0ms), 0ms);
}

milliseconds PlaybackStream::fileTime(milliseconds position) const
{
    // A play begun at 30 s is at 35 s of the file when its position is 5 s. The negative starts
    // count as 0.
    return std::max(m_start, 0ms) + position;
}

void PlaybackStream::startBuffering(milliseconds position)
{
    playout().start(position);
    m_waitingData.clear();
}

/// Asks for the stream from a position on, and adds what comes to the buffer.
void PlaybackStream::request(milliseconds position)
{
    // At position 0 the start goes out as it was given, so the server still sees the negative
    // values. A recording that broke off at 12 s is asked for from 12 s.
    const milliseconds start = isLive() || position == 0ms ? m_start : fileTime(position);
    anchorAt(position);
    m_flow = Flow::Sending;
    m_canSeekOnWire = start <= 0ms;
    m_unansweredSeeks = 0;
    // Under a new id, packets of the earlier play that are still on their way cannot be taken for the new
    // one's.
    m_wire.close();
    m_wire.play(m_name, start);
}

void PlaybackStream::anchorAt(milliseconds position)
{
    // Timestamps and the live origin were measured against the old place, so they are forgotten
    // along with it.
    m_timeline.restart(position, isLive() ? 0ms : fileTime(position));
    m_beforePause.clear();
    m_lastTimestamps.clear();
    m_liveOrigin.reset();
}

/// The connection is shared and cannot be left unread, so the server is told when to stop and when to go on.
/// What is buffered stays, and the stream is continued at its end.
void PlaybackStream::regulateFlow()
{
    // A stream that is paused from its start still fills its buffer and shows its first picture.
    const bool isResting = isPaused() && !playout().isBuffering();
    // A full buffer comes before a pause, and takes effect even if the server is already paused.
    // One call makes at most one change, so a stream just cut off is not requested again at once.
    if ((m_flow == Flow::Sending || m_flow == Flow::Paused) && playout().isFull()) {
        m_flow = Flow::CutOff;
        m_wire.close();
    } else if (m_flow == Flow::Sending && isResting) {
        m_flow = Flow::Paused;
        m_wire.pause(fileTime(m_timeline.end()));
    } else if (m_flow == Flow::Paused && !isResting) {
        m_flow = Flow::Sending;
        m_wire.resume(fileTime(m_timeline.end()));
    } else if (m_flow == Flow::CutOff && !isResting && !playout().isFull()) {
        request(m_timeline.end());
    }
}

void PlaybackStream::onStatus(const NetStatus &status)
{
    if (status.code.startsWith(streamcode::SEEK_PREFIX)) {
        // Stays at 0 if the server reports a seek that was not asked for.
        m_unansweredSeeks = std::max(m_unansweredSeeks - 1, 0);
    } else if (status.code == streamcode::PUBLISHED) {
        // A new publisher's timestamps need not follow the old ones, so they are joined to the end
        // of what is there.
        anchorAt(m_timeline.end());
    } else if (status.code == streamcode::UNPAUSED) {
        // From here each track must get past its last timestamp before its packets count again.
        m_beforePause = m_lastTimestamps;
    }
    // Comes last, because a receiver may stop the stream or start another play.
    report(status);
}

void PlaybackStream::onLost()
{
    // An idle or complete play has nothing left to fetch, and keeps its state.
    if (m_flow == Flow::Sending || m_flow == Flow::Paused) {
        m_flow = Flow::CutOff;
    }
}

void PlaybackStream::onPacket(quint32 timestamp, std::optional<MediaPacket> packet)
{
    // isNewAfterPause() is asked last, because it needs a packet and can itself send a request.
    if (!packet || m_unansweredSeeks > 0 || m_flow == Flow::Complete
        || !isNewAfterPause(timestamp, packet->kind)) {
        return;
    }
    m_lastTimestamps[packet->kind] = timestamp;
    packet->position = place(timestamp);
    playout().push(std::move(*packet));
    regulateFlow();
}

void PlaybackStream::onData(quint32 timestamp, const QString &name, const CallArguments &arguments)
{
    if (m_unansweredSeeks > 0 || m_flow == Flow::Complete) {
        return;
    }
    if (name == PLAY_STATUS && arguments[0]["code"].toText() == streamcode::PLAY_COMPLETE) {
        m_flow = Flow::Complete;
        // What is buffered still plays out. Only then does the playout's finished() lead to
        // reportCompletion(), which sends its own completion message in place of this one.
        playout().finish();
        report(streamcode::BUFFER_FLUSH);
    } else if (isUntimed(name) && !m_timeline.isAnchored()) {
        // Before the first timestamp there is no place to queue it at, so it is passed on
        // directly.
        emit dataReceived(name, arguments);
    } else {
        // Each cue stands for one entry here, in the same order. The entry goes in first, so that
        // the cue finds it.
        m_waitingData.push_back({name, arguments});
        playout().pushCue(isUntimed(name) ? m_timeline.end() : place(timestamp),
                          name.size() + Value(arguments.values()).weight());
        regulateFlow();
    }
}

void PlaybackStream::onCue()
{
    const DataMessage message = std::move(m_waitingData.front());
    // Removed before the signal, since a receiver may call stop() or play(), which clear the
    // queue.
    m_waitingData.pop_front();
    emit dataReceived(message.name, message.arguments);
}

/// After a pause some servers repeat a little of what they had sent, and some go on at another place
/// altogether.
bool PlaybackStream::isNewAfterPause(quint32 timestamp, MediaPacket::Kind kind)
{
    const auto before = m_beforePause.find(kind);
    if (before == m_beforePause.end()) {
        return true;
    }
    // If 5000 came last before the pause, 4980 and 5000 are dropped as repeats, and 5023 passes
    // and ends the check for its track.
    const milliseconds step = Timeline::distance(before->second, timestamp);
    if (std::chrono::abs(step) > Timeline::MAX_SKEW) {
        // This clears `m_beforePause` and with it the entry that `before` points to, so nothing
        // may use it afterwards.
        request(m_timeline.end());
        return false;
    }
    if (step > 0ms) {
        m_beforePause.erase(before);
    }
    return step > 0ms;
}

milliseconds PlaybackStream::place(quint32 timestamp)
{
    // A live stream cannot have been silent for longer than its packets stayed away.
    const milliseconds now = m_clock.elapsed();
    // After 2 s without arrivals, a live timestamp may leave a gap of 2 s plus MAX_SKEW.
    const milliseconds away = now - std::exchange(m_lastArrival, now);
    const milliseconds oldEnd = m_timeline.end();
    const milliseconds position =
        m_timeline.place(timestamp, isLive() ? away + Timeline::MAX_SKEW : Timeline::MAX_RECORDED_GAP);

    // The timeline was pulled back, so packets queued beyond its new end must follow.
    if (m_timeline.end() < oldEnd) {
        playout().retract(m_timeline.end());
    }
    if (isLive()) {
        // Position 1000 arriving at 6000 ms gives 5000, and 1040 at 6100 gives 5060. The smaller
        // stays, so a late packet does not hide the delay.
        m_liveOrigin = std::min(m_liveOrigin.value_or(now - position), now - position);
    }
    return position;
}
