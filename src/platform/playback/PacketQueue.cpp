#include "platform/playback/PacketQueue.h"

extern "C" {
#include <libavcodec/codec_par.h>
}

namespace {

// The queue's entry and the allocator's headers. Without it a flood of tiny packets would count as nothing.
constexpr qsizetype PACKET_OVERHEAD = 96;

qsizetype memoryOf(const MediaPacket &packet)
{
    // The format counts with every packet, because a peer can give each packet one of its own.
    return packet.data.size() + packet.format->extradata_size + PACKET_OVERHEAD;
}

} // namespace

void PacketQueue::push(MediaPacket packet)
{
    m_bytes += memoryOf(packet);
    m_packets.push_back(std::move(packet));
}

MediaPacket PacketQueue::take()
{
    MediaPacket packet = std::move(m_packets.front());
    m_packets.pop_front();
    m_bytes -= memoryOf(packet);
    return packet;
}

void PacketQueue::clear()
{
    m_packets.clear();
    m_bytes = 0;
}

void PacketQueue::retract(std::chrono::milliseconds end)
{
    for (auto packet = m_packets.rbegin(); packet != m_packets.rend() && packet->position > end; ++packet) {
        packet->position = end;
    }
}

void PacketQueue::skipToKeyFrame(std::chrono::milliseconds position)
{
    std::size_t skipped = 0;
    for (std::size_t i = 0; i < m_packets.size() && m_packets[i].position <= position; ++i) {
        if (m_packets[i].keyFrame) {
            skipped = i;
        }
    }
    for (; skipped > 0; --skipped) {
        take();
    }
}
