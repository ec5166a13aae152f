#pragma once

#include "devserver/media/Packets.h"
#include "platform/device/Clock.h"

#include <map>

namespace devserver {

/// A live stream, sent as time passes. Its time begins with its first viewer, so that a test misses nothing.
class Broadcast : public QObject
{
    Q_OBJECT

public:
    enum class Repeat { Once, Forever };

    Broadcast(Clock &clock, Packets content, Repeat repeat);

    /// Starts the time if need be, and returns the headers that have gone out already.
    Packets tuneIn();
    /// Sends a packet now, with the timestamp it has.
    void send(const RtmpMessage &packet);
    /// The stream's time, in milliseconds.
    quint32 time() const;

signals:
    void sent(const RtmpMessage &packet);

private:
    void sendDue();

    Clock &m_clock;
    Packets m_content;
    Repeat m_repeat;
    qsizetype m_next = 0;
    quint32 m_lapStart = 0;
    std::optional<std::chrono::milliseconds> m_startedAt;
    std::map<RtmpMessage::Type, RtmpMessage> m_headers;
    Timer m_timer;
};

} // namespace devserver
