/*
 * Keeps a list of sources and, for each block, has them add their samples in turn, limits the sum
 * and hands it to the tap. The list and the tap share one mutex, held for the whole of a mix, so a
 * source or tap that calls back into the mixer from there would deadlock.
 */
#include "platform/playback/AudioMixer.h"

extern "C" {
#include <libavutil/log.h>
}

#include <algorithm>
#include <cmath>

AudioMixer::AudioMixer()
{
    // Damaged packets are skipped; FFmpeg would print a line for each.
    av_log_set_level(AV_LOG_QUIET);
}

void AudioMixer::add(Source &source)
{
    std::unique_lock lock(m_mutex);
    if (std::ranges::find(m_sources, &source) != m_sources.end()) {
        return;
    }
    m_sources.push_back(&source);
    if (m_sources.size() == 1) {
        // The mutex is not recursive, so a slot that runs directly inside the signal could not
        // call the mixer while it is held.
        lock.unlock();
        emit awoke();
    }
}

void AudioMixer::remove(Source &source)
{
    const std::lock_guard lock(m_mutex);
    std::erase(m_sources, &source);
}

bool AudioMixer::isIdle() const
{
    const std::lock_guard lock(m_mutex);
    return m_sources.empty();
}

AudioMixer::Block AudioMixer::mix(std::chrono::milliseconds latency)
{
    const std::lock_guard lock(m_mutex);
    Block block{};
    for (Source *source : m_sources) {
        source->mixInto(block, latency);
    }
    for (float &sample : block) {
        // A damaged packet can decode to anything.
        sample = std::isnan(sample) ? 0.0F : std::clamp(sample, -1.0F, 1.0F);
    }
    if (m_tap) {
        m_tap(block);
    }
    return block;
}

void AudioMixer::setTap(Tap tap)
{
    const std::lock_guard lock(m_mutex);
    m_tap = std::move(tap);
}
