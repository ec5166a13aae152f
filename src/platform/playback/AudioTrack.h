#pragma once

#include "platform/playback/AudioDecoder.h"
#include "platform/playback/AudioMixer.h"
#include "platform/playback/PacketQueue.h"

/// The sound of one stream: its waiting packets, decoded only as the mixer needs them.
class AudioTrack
{
public:
    /// Timestamps are rounded and jitter with the sender's clock, so a packet this close to the end of the
    /// one before is joined to it without a click. It is also the most that sound and picture can drift
    /// apart.
    static constexpr std::chrono::milliseconds TOLERANCE{60};

    PacketQueue &packets() { return m_packets; }
    const PacketQueue &packets() const { return m_packets; }
    bool isEmpty() const { return m_packets.isEmpty() && m_samples.empty(); }
    void clear();

    /// Adds the sound of the block that begins at `position`; gaps between packets are silence.
    void mixInto(AudioMixer::Block &block, std::chrono::milliseconds position, float volume);

private:
    void decodeBlock(std::chrono::milliseconds position);

    PacketQueue m_packets;
    AudioDecoder m_decoder;
    /// Decoded sound that begins at the playhead.
    std::vector<float> m_samples;
    /// The last block ended in sound, which the next packet continues.
    bool m_sounding = false;
};
