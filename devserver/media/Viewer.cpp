/*
 * Plays one stream to one client, either by relaying a live broadcast or by pacing a recording
 * against the clock. Both kinds of play start in `begin`, which ends whatever went before. A live
 * one then subscribes in `follow` and passes packets through `relay`; a recorded one is placed by
 * `moveTo` and fed by `sendDue`, which the timer calls again for each packet that is not yet due.
 * The position is kept as an anchor pair, a position and the clock time at which it held, so
 * pausing, resuming and seeking only have to set a new anchor.
 */
#include "devserver/media/Viewer.h"

#include <algorithm>

using namespace Qt::StringLiterals;
using std::chrono::milliseconds;

namespace devserver {

Viewer::Viewer(Clock &clock, Peer &client, quint32 streamId)
    : m_clock(clock)
    , m_client(client)
    , m_streamId(streamId)
    , m_timer(clock, [this] { sendDue(); })
{
}

void Viewer::playLive(const QString &name, Broadcast *broadcast)
{
    begin(name);
    if (broadcast) {
        follow(*broadcast);
    }
}

void Viewer::onPublished(Broadcast &broadcast)
{
    notify("NetStream.Play.PublishNotify");
    follow(broadcast);
}

// The name stays set, so `isLive` still holds and the viewer goes on waiting for the next
// broadcast.
void Viewer::onUnpublished()
{
    notify("NetStream.Play.UnpublishNotify");
}

void Viewer::playRecorded(const QString &name, const Packets &recording, milliseconds start)
{
    sendEvent(RtmpMessage::Event::StreamIsRecorded);
    begin(name);
    // Must come after `begin`, whose `stop` clears the recording.
    m_recording = recording;
    moveTo(start);
}

void Viewer::seek(milliseconds position)
{
    if (!m_recording) {
        sendStatus(NetStatus::error(u"NetStream.Seek.Failed"_s));
        return;
    }
    sendEvent(RtmpMessage::Event::StreamEnd);
    notify("NetStream.Seek.Notify");
    sendEvent(RtmpMessage::Event::StreamBegin);
    moveTo(position);
}

void Viewer::pause()
{
    // Read before the flag is set: from then on `position` returns the anchor unchanged.
    m_anchorPosition = position();
    m_isPaused = true;
    m_timer.stop();
    notify("NetStream.Pause.Notify");
}

void Viewer::resume()
{
    m_anchorPosition = position();
    m_anchorTime = m_clock.elapsed();
    // Live packets that came during the pause were dropped, so video has to wait for a key frame
    // again.
    m_awaitsKeyFrame = std::exchange(m_isPaused, false);
    notify("NetStream.Unpause.Notify");
    sendDue();
}

void Viewer::stop()
{
    disconnect(m_subscription);
    m_timer.stop();
    m_name.clear();
    m_recording.reset();
    m_isPaused = false;
}

void Viewer::setBufferLength(milliseconds length)
{
    m_bufferLength = length;
    sendDue();
}

void Viewer::send(RtmpMessage packet)
{
    packet.streamId = m_streamId;
    m_client.send(packet);
}

milliseconds Viewer::position() const
{
    return m_isPaused ? m_anchorPosition : m_anchorPosition + m_clock.elapsed() - m_anchorTime;
}

void Viewer::begin(const QString &name)
{
    stop();
    m_name = name;
    sendEvent(RtmpMessage::Event::StreamBegin);
    notify("NetStream.Play.Reset");
    notify("NetStream.Play.Start");
}

void Viewer::follow(Broadcast &broadcast)
{
    m_awaitsKeyFrame = true;
    m_subscription = connect(&broadcast, &Broadcast::sent, this, &Viewer::relay);
    for (const RtmpMessage &header : broadcast.tuneIn()) {
        send(header);
    }
}

void Viewer::relay(const RtmpMessage &packet)
{
    m_awaitsKeyFrame = m_awaitsKeyFrame && !packets::isKeyFrame(packet);
    const bool isUndecodable = m_awaitsKeyFrame && packet.type == RtmpMessage::Type::Video;
    // Headers pass even during a pause, since later packets can't be decoded without them. While a
    // key frame is awaited only video is held back; sound goes on.
    if (packets::isHeader(packet) || !(m_isPaused || isUndecodable)) {
        send(packet);
    }
}

void Viewer::moveTo(milliseconds position)
{
    const Packets &recording = *m_recording;
    auto first = std::find_if(recording.begin(), recording.end(), [position](const RtmpMessage &packet) {
        return milliseconds(packet.timestamp) >= position;
    });
    // From the very beginning nothing is skipped. Otherwise, with key frames at 2000 and 3000, a
    // seek to 2500 goes on at 3000; with no key frame left it stays at the first packet from 2500
    // on.
    if (const auto keyFrame = std::find_if(first, recording.end(), packets::isKeyFrame);
        first != recording.begin() && keyFrame != recording.end()) {
        first = keyFrame;
    }
    m_next = first - recording.begin();
    m_hasEnded = false;
    m_anchorPosition = first == recording.end() ? position : milliseconds(first->timestamp);
    m_anchorTime = m_clock.elapsed();

    // The client still needs the headers that were jumped over, so they are sent again, stamped
    // with the new position.
    for (RtmpMessage skipped : recording.first(m_next)) {
        if (packets::isHeader(skipped)) {
            skipped.timestamp = static_cast<quint32>(m_anchorPosition.count());
            send(skipped);
        }
    }
    sendDue();
}

void Viewer::sendDue()
{
    if (!m_recording || m_hasEnded) {
        return;
    }
    for (; m_next < m_recording->size(); ++m_next) {
        const RtmpMessage &packet = m_recording->at(m_next);
        // A packet at 1500 with a buffer of 100 and a position of 1000 is due in 400 ms.
        if (const auto wait = milliseconds(packet.timestamp) - m_bufferLength - position();
            wait.count() > 0) {
            // The position stands still during a pause, so a timer would be no use; `resume` calls
            // this again.
            if (!m_isPaused) {
                m_timer.start(wait);
            }
            return;
        }
        send(packet);
    }
    m_hasEnded = true;
    const Value complete = NetStatus::notice(u"NetStream.Play.Complete"_s).info;
    // For an empty recording the index is -1, for which `value` gives a default packet instead of
    // failing.
    send(packets::data(m_recording->value(m_next - 1).timestamp, u"onPlayStatus"_s, {complete}));
    notify("NetStream.Play.Stop");
    sendEvent(RtmpMessage::Event::StreamEnd);
}

void Viewer::notify(const char *code)
{
    sendStatus(NetStatus::notice(QString::fromLatin1(code)));
}

void Viewer::sendEvent(RtmpMessage::Event event)
{
    m_client.send(rtmp::eventMessage(event, {m_streamId}));
}

} // namespace devserver
