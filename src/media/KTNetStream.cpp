/*
 * Plays one user's voice and camera as a single stream. The two media flags feed followMedia,
 * which opens the stream for the first medium and closes it after the last. Opening runs through
 * playStream, which picks the start, and playFrom, which does the bookkeeping and calls play; the
 * delay check, a retry and the switch of quality replay along the same path. The catch-up check of
 * a recorded user ends in a seek instead. Positions and seeks count from m_initialPlayingPosition,
 * the place on the recording where the stream's time is 0.
 */
#include "media/KTNetStream.h"

#include "attendees/users/User.h"
#include "common/AppContext.h"
#include "media/VoiceManagerComponent.h"

#include <algorithm>
#include <array>
#include <cmath>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

// A listener gets more slack than the room grants those who talk to each other.
constexpr double LISTENER_FACTOR = 1.5;
constexpr KTNetStream::Seconds MIN_REPLAY_DELAY_LIMIT = 8s;
// An open microphone in a quiet room sends less.
constexpr qsizetype SPEAKING_BYTES_PER_SECOND = 900;
// Telephone lines are quiet, so a bridge's middle volumes are lifted.
constexpr double BRIDGE_VOLUME_EXPONENT = 0.25;

/// Data messages that encoders and servers add, and that mean nothing to a listener.
constexpr std::array<QStringView, 6> IDLE_DATA_MESSAGES{
    u"closeStream", u"onFI", u"onPlayStatus", u"onTimeCoordInfo", u"onXMPData", u"|RtmpSampleAccess"};

/// The user's own value where the profile has one, else a listener's share of the room's.
KTNetStream::Seconds ownOrListeners(const Value &own, double ofRoom)
{
    // A missing or negative value falls back to the room's, so 4 s there gives 1.5 * 4 = 6 s. An
    // own value of 0 is kept.
    const double seconds = own.numberOr(-1);
    return KTNetStream::Seconds(seconds >= 0 ? seconds : LISTENER_FACTOR * ofRoom);
}

QString secondsText(KTNetStream::Seconds time)
{
    return Value(time.count()).toText();
}

} // namespace

KTNetStream::KTNetStream(AppContext &oslObj, VoiceManagerComponent &manager, User &user)
    : PlaybackStream(oslObj.mixer(), oslObj.nc())
    , m_oslObj(oslObj)
    , m_manager(manager)
    , m_user(user)
    , m_checkBandwidthTimer(oslObj.clock(), CHECKBANDWIDTH_INTERVAL, Timer::Mode::Repeating,
                            [this] { checkBandwidth(); })
    , m_activityTimer(
          oslObj.clock(), 1s, Timer::Mode::Repeating,
          [this] { m_user.setActuallySpeaking(audioBytesPerSecond() > SPEAKING_BYTES_PER_SECOND); })
    , m_retryTimer(oslObj.clock(), 1s, Timer::Mode::Once,
                   [this] {
                       // Set when an error came within a second of the last replay. Otherwise the
                       // timer runs out and nothing is replayed.
                       if (m_wantsRetry) {
                           retry();
                       }
                   })
    , m_lowerQualityTimer(oslObj.clock(), [this] { playStream(); })
    , m_catchUp(
          oslObj.clock(), [this] { return position(); },
          [this](const CatchUpCheck::Drift &drift) { onDrift(drift); })
    , m_ramp(oslObj, *this, [this] { return time() > 0s; })
{
    connect(this, &MediaStream::dataReceived, this, &KTNetStream::onDataMessage);
    connect(&oslObj.nc(), &RtmpConnection::lost, this, [this] {
        if (m_user.streaming) {
            m_oslObj.addLog(u"[KTNetStream] An IO Error occured: the connection was lost"_s);
        }
    });
    // A recording that has ended has not fallen behind.
    connect(this, &MediaStream::completed, this, [this] { m_catchUp.stop(); });

    // The normal volume is still 0 at this point, so the stream stays silent until setNormalVolume
    // brings another value.
    resetVolume(true);
    setBuffersAndCheckBW(true);
    if (!user.isRecast()) {
        oslObj.addLog(u"set new buffer = %1 for %2"_s.arg(secondsText(bufferTime()), user.userID()));
    }
}

void KTNetStream::setHasAudio(bool hasAudio)
{
    // A repeated report must neither restart the activity timer nor touch the stream.
    if (std::exchange(m_hasAudio, hasAudio) == hasAudio) {
        return;
    }
    followMedia();
    if (hasAudio) {
        m_activityTimer.start();
    } else {
        m_activityTimer.stop();
        // With the timer stopped no further tick would clear the mark, and the user would seem to
        // go on speaking.
        m_user.setActuallySpeaking(false);
    }
}

void KTNetStream::setHasVideo(bool hasVideo)
{
    if (std::exchange(m_hasVideo, hasVideo) != hasVideo) {
        followMedia();
    }
}

void KTNetStream::setNormalVolume(double volume)
{
    m_normalVolume = volume;
    resetVolume(true);
}

void KTNetStream::resetVolume(bool on)
{
    const double level = on ? m_normalVolume : 0;
    // The fourth root lifts the middle and leaves the ends alone: 0.0625 becomes 0.5, while 0
    // stays 0 and 1 stays 1.
    setVolume(field("isBridge").toBool() ? std::pow(level, BRIDGE_VOLUME_EXPONENT) : level);
}

void KTNetStream::setBuffersAndCheckBW(bool play)
{
    if (!play) {
        m_checkBandwidthTimer.stop();
        return;
    }
    const RoomProperties &room = m_oslObj.roomProperties();
    setBufferTime(ownOrListeners(field("listenerBuffer"), room.listenerBuffer));
    // The user's own maximum counts only in a live cast. Elsewhere the empty Value makes
    // ownOrListeners take the room's.
    m_listenerMaxBufferLength = ownOrListeners(room.liveCast ? field("listenerMaxBufferLength") : Value(),
                                               room.listenerMaxBufferLength);
    // A room maximum of 4 s gives a listener 6 s, which is raised to 8 s here.
    if (room.liveCast && m_oslObj.room().playMode != Constants::PLAY_LIVE) {
        m_listenerMaxBufferLength = std::max(m_listenerMaxBufferLength, MIN_REPLAY_DELAY_LIMIT);
    }
    m_checkBandwidthTimer.start();
}

void KTNetStream::playStream()
{
    const bool isRecorded = m_user.isRecast() && m_oslObj.roomState("recordInfo").toBool();
    // The number is taken once and kept in the profile, so every replay asks for the same
    // recording. This must come before playFrom, as streamName puts the number into the name.
    if (isRecorded && field("recastStreamID").isNothing()) {
        m_user.setProfileField(u"recastStreamID"_s, m_manager.recastStreamID++);
    }
    if (const double joinedAt = m_oslObj.room().initialRecastPosition; m_user.isRecast() && joinedAt > 0) {
        playStreamAt(joinedAt);
    } else {
        playFrom(isRecorded ? LIVE_OR_RECORDED : LIVE_ONLY);
    }
}

void KTNetStream::playStreamAt(double position)
{
    // Both times are in milliseconds. For a stream that began at 60000, position 65000 starts 5 s
    // into it, and any position before 60000 starts it at 0. An unknown start time counts as 0.
    const double began =
        std::max(0.0, field("recastStreamStartTimes")[field("recastStreamID").toText()].numberOr(0));
    playFrom(Seconds(std::max(0.0, position - began) / 1000));
}

void KTNetStream::retry()
{
    // The first error finds the timer idle, so it plays at once and starts the second. Errors
    // during that second only set the flag, and however many they are, the timer callback makes
    // one replay of them, which starts the next second.
    m_wantsRetry = m_retryTimer.isActive();
    if (!m_wantsRetry) {
        m_retryTimer.start();
        playStream();
    }
}

void KTNetStream::checkEmptyBuffer()
{
    // This is a reference into the shared preferences: the change outlasts this stream, and other
    // streams with two qualities pick it up when they next build their name. It also keeps this
    // branch from running twice.
    int &quality = m_oslObj.myPreferences().hdVideoQuality;
    if (offersTwoQualities() && quality == QUALITY_HI) {
        quality = QUALITY_LO;
        m_oslObj.addLog(u"[KTNetStream] : Switching to lower quality video."_s);
        stop();
        // The wait is a second longer than the buffer time: 7 s for a buffer of 6 s.
        m_lowerQualityTimer.start(toPosition(bufferTime() + 1s));
    }
}

void KTNetStream::setPaused(bool paused)
{
    if (paused) {
        m_catchUp.stop();
    } else {
        // Counting starts again from where the stream stands, or the length of the pause would
        // look like drift.
        restartCatchUp(position());
    }
    PlaybackStream::setPaused(paused);
}

Value KTNetStream::field(QAnyStringView name) const
{
    return m_user.profile()[name];
}

bool KTNetStream::offersTwoQualities() const
{
    return field("s2w").toBool() && field("nbStreams").toNumber() == 2;
}

QString KTNetStream::streamName() const
{
    QString recordFolder;
    if (const Value recordInfo = m_oslObj.roomState("recordInfo"); m_user.isRecast() && recordInfo.toBool()) {
        const Value recordID = recordInfo["recordID"];
        // A record without an id of its own uses the one that the browser passed.
        recordFolder = recordID.toBool() ? recordID.toText() : m_oslObj.invocation().recordIDPassedByBrowser;
    }

    // Inside a record folder every stream goes by its user's number, without the sign: user -1001
    // is stored as 1001.
    const bool hasOwnName = m_user.isNewOrvex() && recordFolder.isEmpty();
    QString name = (hasOwnName ? field("streamName") : Value(std::abs(m_user.userID().toDouble()))).toText();
    const bool hasQualities = field("s2w").toBool();
    if (hasQualities) {
        // Where there is no choice of two, the high quality is asked for whatever the preference
        // says. QUALITY_AUTO adds no ending.
        const int quality = offersTwoQualities() ? m_oslObj.myPreferences().hdVideoQuality : QUALITY_HI;
        name += quality == QUALITY_HI ? "_1"_L1 : quality == QUALITY_LO ? "_2"_L1 : ""_L1;
    }
    if (!recordFolder.isEmpty()) {
        // User 1001 in folder r7, in high quality and with recastStreamID 3, becomes r7/1001_1_3,
        // and as h264 in the end mp4:r7/1001_1_3.mp4.
        name = u"%1/%2_%3"_s.arg(recordFolder, name, field("recastStreamID").toText());
    }

    const bool isMp4 = field("hd").toBool() || (hasQualities && field("format").toText() == "h264"_L1);
    return isMp4 && !m_user.isNewOrvex() ? u"mp4:%1.mp4"_s.arg(name) : name;
}

/// Starts the play for the first of voice and camera, and closes the stream after the last.
void KTNetStream::followMedia()
{
    const bool hasMedia = m_hasAudio || m_hasVideo;
    // The second medium to come and the first of two to go change nothing, since one stream
    // carries both.
    if (hasMedia == m_user.streaming) {
        return;
    }
    m_user.streaming = hasMedia;
    if (hasMedia) {
        playStream();
        return;
    }
    m_oslObj.addLog("closing stream userID = "_L1 + m_user.userID());
    // The activity timer is not in this list because it follows the voice alone and setHasAudio
    // stops it.
    for (Timer *timer : {&m_checkBandwidthTimer, &m_retryTimer, &m_lowerQualityTimer}) {
        timer->stop();
    }
    m_catchUp.stop();
    m_ramp.stop();
    close();
}

void KTNetStream::playFrom(Seconds start)
{
    // Any other start replaces a pending switch of quality, which would otherwise play the stream
    // a second time.
    m_lowerQualityTimer.stop();
    // Kept for the log, because the preferred quality may change the name while the old stream is
    // still playing.
    m_latestPlayingStreamName = streamName();
    // Only the bookkeeping is held at 0 or above; play gets the start unchanged, as it may be one
    // of the special values from playStream.
    m_initialPlayingPosition = std::max(start, Seconds(0));
    if (m_user.isRecast()) {
        restartCatchUp(m_initialPlayingPosition);
        m_ramp.restart();
    }
    play(m_latestPlayingStreamName, start);
    m_oslObj.addLog("started play with StartPos = "_L1 + secondsText(start));
}

void KTNetStream::restartCatchUp(Seconds position)
{
    // For everyone else the check is never started, so onDrift never runs for them.
    if (m_user.isRecast() && !m_user.isNewOrvex()) {
        m_catchUp.restart(position);
    }
}

void KTNetStream::onDataMessage(const QString &name, const CallArguments &arguments)
{
    if (name == META_DATA) {
        emit metadataReceived(m_user.userID(), arguments[0]);
    } else if (std::ranges::find(IDLE_DATA_MESSAGES, QStringView(name)) == IDLE_DATA_MESSAGES.end()) {
        m_oslObj.addLog("[KTNetStream] An async error occured: unknown data message "_L1 + name);
    }
}

void KTNetStream::onDrift(const CatchUpCheck::Drift &drift)
{
    m_oslObj.addLog(
        drift.describe(m_latestPlayingStreamName, "initialPlayingPosition"_L1, m_initialPlayingPosition));
    // The clock goes on from the expected place, not the actual one, so the time lost is made up
    // for.
    m_catchUp.restart(drift.expected);
    m_ramp.restart();
    // A seek is in the stream's own time: if 100 s is expected and the stream began at 40 s, it
    // goes to 60 s.
    seek(drift.expected - m_initialPlayingPosition);
}

void KTNetStream::checkBandwidth()
{
    if (m_oslObj.room().playMode != Constants::PLAY_LIVE) {
        return;
    }
    const bool hasQualities = field("s2w").toBool();
    // A camera without quality variants doubles the limit, for instance from 6 s to 12 s.
    const Seconds limit = m_listenerMaxBufferLength * (m_hasVideo && !hasQualities ? 2 : 1);
    // Age 0 never passes the threshold, so a stream with quality variants is replayed only for
    // TooMuchDelay.
    const DelayCheck::Reading reading{liveDelay(), bufferLength(), limit, hasQualities ? 0s : mediaTime()};
    switch (m_delayCheck.judge(reading)) {
    case DelayCheck::Verdict::Fine:
        return;
    case DelayCheck::Verdict::TooMuchDelay:
        m_oslObj.addLog(
            u"[checkBandwidth] Calling play because delay is too much! LD1 = %1 bl1 = %2 listenerMaxBufferLength = %3"_s
                .arg(secondsText(reading.liveDelay), secondsText(reading.bufferLength),
                     secondsText(reading.limit)));
        break;
    case DelayCheck::Verdict::GrowingTooFast:
        m_oslObj.addLog("[checkBandwidth] calling play because delay is growing too fast! LD1 = "_L1
                        + secondsText(reading.liveDelay));
        break;
    }
    playStream();
}
