/*
 * Turns queued packets into samples that begin at the playhead, and adds one block of them at a
 * time to the mix. Each call first decodes until a block is ready, then removes what it mixed, so
 * the rest begins where the next block does.
 */
#include "platform/playback/AudioTrack.h"

using std::chrono::milliseconds;

namespace {

// Bounds the mixer's time in one stream when its packets decode to nothing.
constexpr int MAX_DECODES_PER_BLOCK = 32;

} // namespace

void AudioTrack::clear()
{
    m_packets.clear();
    m_decoder.reset();
    m_samples.clear();
    m_sounding = false;
}

void AudioTrack::mixInto(AudioMixer::Block &block, milliseconds position, float volume)
{
    decodeBlock(position);
    const std::size_t count = std::min(m_samples.size(), block.size());
    for (std::size_t i = 0; i < count; ++i) {
        block[i] += m_samples[i] * volume;
    }
    m_samples.erase(m_samples.begin(), m_samples.begin() + static_cast<std::ptrdiff_t>(count));
    // A block that ran short ended in silence, so the next packet is placed by its timestamp
    // instead of being joined.
    m_sounding = count == block.size();
}

void AudioTrack::decodeBlock(milliseconds position)
{
    int decodes = 0;
    while (!m_packets.isEmpty() && decodes < MAX_DECODES_PER_BLOCK) {
        const milliseconds decoded(m_samples.size() / AudioMixer::SAMPLES_PER_MILLISECOND);
        const milliseconds offset = m_packets.front().position - position;
        const bool continues = m_sounding && offset - decoded <= TOLERANCE;
        if (decoded >= AudioMixer::BLOCK_TIME || (!continues && offset >= AudioMixer::BLOCK_TIME)) {
            return;
        }

        const MediaPacket packet = m_packets.take();
        if (offset - decoded < -TOLERANCE) {
            continue;
        }
        // With the playhead at 1000 ms, nothing decoded and a packet at 1004 ms, this puts 4 * 96
        // = 384 zeros before its sound.
        if (!continues && offset > decoded) {
            m_samples.resize(static_cast<std::size_t>(offset.count()) * AudioMixer::SAMPLES_PER_MILLISECOND);
        }
        m_decoder.decode(packet, m_samples);
        m_sounding = true;
        ++decodes;
    }
}
