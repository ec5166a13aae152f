#pragma once

#include "platform/playback/MediaPacket.h"

#include <deque>

/// The packets of one track that wait for their time, and the memory that they take.
class PacketQueue
{
public:
    void push(MediaPacket packet);
    MediaPacket take();
    void clear();
    /// Moves packets that lie beyond `end` back to it, so that they do not hold up those behind them.
    void retract(std::chrono::milliseconds end);
    /// Drops the packets before the last key frame that is due at `position`.
    void skipToKeyFrame(std::chrono::milliseconds position);

    bool isEmpty() const { return m_packets.empty(); }
    const MediaPacket &front() const { return m_packets.front(); }
    qsizetype bytes() const { return m_bytes; }

private:
    std::deque<MediaPacket> m_packets;
    qsizetype m_bytes = 0;
};
