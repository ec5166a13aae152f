#pragma once

#include <QObject>

#include <array>
#include <chrono>
#include <functional>
#include <mutex>
#include <vector>

/// Sums everything that plays into one signal, a block at a time.
///
/// Whoever takes the blocks is the clock of all playback, pictures and data messages included: each block
/// moves every source on by `BLOCK_TIME`. In the client that is `SoundOutput`; a test can take them by hand.
/// All members may be called from any thread.
class AudioMixer : public QObject
{
    Q_OBJECT

public:
    static constexpr int SAMPLE_RATE = 48000;
    static constexpr int CHANNELS = 2;
    static constexpr std::chrono::milliseconds BLOCK_TIME{10};
    static constexpr std::size_t SAMPLES_PER_MILLISECOND = SAMPLE_RATE / 1000 * CHANNELS;

    /// Left and right in turn, from -1 to 1.
    using Block = std::array<float, SAMPLES_PER_MILLISECOND * BLOCK_TIME.count()>;
    using Tap = std::function<void(const Block &)>;

    class Source
    {
    public:
        virtual ~Source() = default;
        /// Adds the source's next block to `block`, which will be heard after `latency`.
        virtual void mixInto(Block &block, std::chrono::milliseconds latency) = 0;
    };

    AudioMixer();

    void add(Source &source);
    /// Waits for a block that is being mixed, so that the source can be destroyed afterwards.
    void remove(Source &source);
    bool isIdle() const;

    Block mix(std::chrono::milliseconds latency = {});
    /// The tap sees every block, on the thread that mixes it.
    void setTap(Tap tap);

signals:
    /// The mixer was idle and has a source now.
    void awoke();

private:
    mutable std::mutex m_mutex;
    std::vector<Source *> m_sources;
    Tap m_tap;
};
