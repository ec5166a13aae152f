/*
 * Keeps each block that a mixer's tap delivers, and works out on demand how strong a pitch is in
 * each of them. The levels are cached by pitch and share one mutex with the blocks. The free
 * functions at the end drive a mixer by hand, so that the blocks come as fast as the test asks for
 * them.
 */
#include "support/Listener.h"

#include "support/Wait.h"

#include <complex>
#include <numbers>

using namespace std::chrono_literals;
using std::chrono::milliseconds;

namespace {

// Above what a codec's noise, or the edge of another tone, leaves at a pitch.
constexpr double AUDIBLE_LEVEL = 0.08;

// Turns the sum by one sample's angle before adding the next sample of the first channel, so that
// only a wave of this pitch keeps adding up. A sine of height 0.5 over 480 frames sums to about
// 120; twice that, divided by the frames, gives 0.5 again.
double levelIn(const AudioMixer::Block &block, int pitch)
{
    const std::complex<double> turn = std::polar(1.0, 2 * std::numbers::pi * pitch / AudioMixer::SAMPLE_RATE);
    std::complex<double> sum;
    for (std::size_t i = 0; i < block.size(); i += AudioMixer::CHANNELS) {
        sum = sum * turn + static_cast<double>(block[i]);
    }
    return 2 * std::abs(sum) * AudioMixer::CHANNELS / static_cast<double>(block.size());
}

} // namespace

Listener::Listener(AudioMixer &mixer)
    : m_mixer(&mixer)
{
    mixer.setTap([this](const AudioMixer::Block &block) { record(block); });
}

Listener::~Listener()
{
    // The tap captured `this`, so it must be gone before the members are. A listener made without
    // a mixer has none to remove.
    if (m_mixer) {
        m_mixer->setTap({});
    }
}

void Listener::record(const AudioMixer::Block &block)
{
    const std::lock_guard lock(m_mutex);
    m_blocks.push_back(block);
}

void Listener::forget()
{
    const std::lock_guard lock(m_mutex);
    m_blocks.clear();
    // Levels belong to blocks by index; kept ones would pass for those of the next blocks.
    m_levels.clear();
}

milliseconds Listener::length() const
{
    const std::lock_guard lock(m_mutex);
    return std::ssize(m_blocks) * AudioMixer::BLOCK_TIME;
}

milliseconds Listener::heard(int pitch) const
{
    // `levels()` takes the mutex itself, so it must not be held here.
    return std::ssize(levels(pitch)) * AudioMixer::BLOCK_TIME;
}

double Listener::level(int pitch) const
{
    std::vector<double> found = levels(pitch);
    std::ranges::sort(found);
    // The median of the audible blocks; of four levels it takes the third.
    return found.empty() ? 0 : found[found.size() / 2];
}

double Listener::peak() const
{
    const std::lock_guard lock(m_mutex);
    float peak = 0;
    for (const AudioMixer::Block &block : m_blocks) {
        peak = std::max(peak, std::ranges::max(block));
    }
    return peak;
}

bool Listener::waitToHear(int pitch) const
{
    return waitUntil([&] { return heard(pitch) >= 100ms; });
}

std::vector<double> Listener::levels(int pitch) const
{
    const std::lock_guard lock(m_mutex);
    std::vector<double> &all = m_levels[pitch];
    // Only blocks added since this pitch was last asked for are weighed.
    while (all.size() < m_blocks.size()) {
        all.push_back(levelIn(m_blocks[all.size()], pitch));
    }
    std::vector<double> found = all;
    std::erase_if(found, [](double level) { return level < AUDIBLE_LEVEL; });
    return found;
}

void mixFor(AudioMixer &mixer, milliseconds span)
{
    // A part of a block counts as a whole one: two and a half block times mix three blocks.
    for (; span > 0ms; span -= AudioMixer::BLOCK_TIME) {
        mixer.mix();
        processEvents();
    }
}

bool mixUntil(AudioMixer &mixer, const std::function<bool()> &condition)
{
    return waitUntil([&] {
        if (condition()) {
            return true;
        }
        mixer.mix();
        return false;
    });
}
