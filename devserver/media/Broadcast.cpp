/*
 * Plays a list of timestamped packets against a clock, in a stream time that starts with the first
 * viewer. tuneIn fixes the zero point and starts the timer; sendDue then sends what is due and
 * sets the timer again for the next packet.
 */
#include "devserver/media/Broadcast.h"

using std::chrono::milliseconds;

namespace devserver {

namespace {

/// The last packet lasts about this long, before a repeated broadcast begins again.
constexpr quint32 LAST_PACKET_DURATION = 20;

} // namespace

Broadcast::Broadcast(Clock &clock, Packets content, Repeat repeat)
    : m_clock(clock)
    , m_content(std::move(content))
    , m_repeat(repeat)
    , m_timer(clock, [this] { sendDue(); })
{
}

Packets Broadcast::tuneIn()
{
    if (!m_startedAt) {
        // Backdated so that the first packet is due at once: with a first timestamp of 500 and a
        // clock at 10000, the start is 9500 and time() gives 500.
        m_startedAt = m_clock.elapsed() - milliseconds(m_content.value(0).timestamp);
        m_timer.start(milliseconds(0));
    }
    Packets headers;
    for (auto [type, header] : m_headers) {
        header.timestamp = time();
        headers.append(header);
    }
    return headers;
}

void Broadcast::send(const RtmpMessage &packet)
{
    if (packets::isHeader(packet)) {
        m_headers[packet.type] = packet;
    }
    emit sent(packet);
}

quint32 Broadcast::time() const
{
    return m_startedAt ? static_cast<quint32>((m_clock.elapsed() - *m_startedAt).count()) : 0;
}

void Broadcast::sendDue()
{
    while (m_next < m_content.size()) {
        RtmpMessage packet = m_content.at(m_next);
        packet.timestamp += m_lapStart;
        if (const quint32 now = time(); packet.timestamp > now) {
            m_timer.start(milliseconds(packet.timestamp - now));
            return;
        }
        // Headers go out in the first lap only, as tuneIn hands them to later viewers.
        if (m_lapStart == 0 || !packets::isHeader(packet)) {
            send(packet);
        }
        if (++m_next == m_content.size() && m_repeat == Repeat::Forever) {
            m_next = 0;
            // The timestamp already includes the current lap's start. Content from 0 to 1000
            // starts its second lap at 1020 and its third at 2040.
            m_lapStart = packet.timestamp + LAST_PACKET_DURATION - m_content.constFirst().timestamp;
        }
    }
}

} // namespace devserver
