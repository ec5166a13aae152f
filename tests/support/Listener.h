#pragma once

#include "platform/playback/AudioMixer.h"

#include <deque>
#include <map>

/// Records what a mixer puts out, and finds tones in it. It tells pitches apart that are multiples of 100 Hz.
class Listener
{
public:
    explicit Listener(AudioMixer &mixer);
    /// For sound that was recorded elsewhere, and is given to `record()`.
    Listener() = default;
    ~Listener();
    Q_DISABLE_COPY_MOVE(Listener)

    void record(const AudioMixer::Block &block);
    void forget();

    /// How much has been recorded, silence included.
    std::chrono::milliseconds length() const;
    /// For how long in all the tone was there.
    std::chrono::milliseconds heard(int pitch) const;
    /// The usual height of the tone's wave while it was there; 0 when it never was.
    double level(int pitch) const;
    /// The height of the loudest sample.
    double peak() const;
    /// Waits until the tone has been heard for a tenth of a second.
    [[nodiscard]] bool waitToHear(int pitch) const;

private:
    std::vector<double> levels(int pitch) const;

    AudioMixer *m_mixer = nullptr;
    mutable std::mutex m_mutex;
    std::deque<AudioMixer::Block> m_blocks;
    /// By pitch, the level in each block. Tests ask again and again while they wait.
    mutable std::map<int, std::vector<double>> m_levels;
};

// For a mixer that no SoundOutput plays: the test is then the clock of all playback.

/// Mixes that much at once, and delivers what the streams report.
void mixFor(AudioMixer &mixer, std::chrono::milliseconds span);
/// Mixes, a few times faster than real time, until the condition holds.
[[nodiscard]] bool mixUntil(AudioMixer &mixer, const std::function<bool()> &condition);
