#pragma once

#include "platform/playback/AudioTrack.h"
#include "platform/playback/VideoTrack.h"

/// The buffer and the playhead of one stream: packets go in early, and come out on time as sound, pictures
/// and cues.
///
/// It buffers until it holds the buffer time, plays until it runs empty, and buffers again. Packets may be
/// pushed from any thread; the signals come on the object's own thread, and none outlives a `start()` or
/// `stop()`.
class Playout : public QObject, private AudioMixer::Source
{
    Q_OBJECT

public:
    /// Three minutes of a 2.5 Mbit/s movie. Whoever pushes stops at `isFull()`.
    static constexpr qsizetype MAX_BYTES = 64 * 1024 * 1024;

    explicit Playout(AudioMixer &mixer);
    ~Playout() override;

    /// Empties the buffer and puts the playhead at `position`. What lies before it is not heard or shown.
    void start(std::chrono::milliseconds position);
    /// Empties the buffer; the playhead and the picture stay.
    void stop();

    void push(MediaPacket packet);
    /// Asks for one `cueReached()`, in the order of asking. `bytes` is the memory that waits for it.
    void pushCue(std::chrono::milliseconds position, qsizetype bytes);
    /// Moves what was pushed beyond `end` back to it.
    void retract(std::chrono::milliseconds end);
    /// No more is coming: what is buffered plays without waiting, and `finished()` follows it.
    void finish();

    void setPaused(bool paused);
    bool isPaused() const;
    void setVolume(double volume);
    double volume() const;
    /// A longer time holds from the next `start()`, so that raising it never makes a stream wait longer.
    void setBufferTime(std::chrono::milliseconds time);
    std::chrono::milliseconds bufferTime() const;

    std::chrono::milliseconds position() const;
    std::chrono::milliseconds bufferLength() const;
    /// From reaching `MAX_BYTES` until half of that has played, which `gotRoom()` tells.
    bool isFull() const;
    bool isBuffering() const;

    VideoTrack &video() { return m_video; }
    const VideoTrack &video() const { return m_video; }

signals:
    void filled();
    void ranEmpty();
    void gotRoom();
    void cueReached();
    void finished();

private:
    enum class State { Stopped, Buffering, Playing };

    struct Cue
    {
        std::chrono::milliseconds position;
        qsizetype bytes;
    };

    void mixInto(AudioMixer::Block &block, std::chrono::milliseconds latency) override;
    void buffer();
    void play(AudioMixer::Block &block, std::chrono::milliseconds latency);
    void submitPicture(VideoTrack::TimePoint showTime);
    std::optional<std::chrono::milliseconds> firstWaiting() const;
    void updateFullness();
    void beginBuffering();
    void clear();
    void post(void (Playout::*signal)());

    AudioMixer &m_mixer;
    VideoTrack m_video;

    mutable std::mutex m_mutex;
    AudioTrack m_audio;
    PacketQueue m_pictures;
    std::deque<Cue> m_cues;
    qsizetype m_cueBytes = 0;

    State m_state = State::Stopped;
    /// Counts starts and stops, which make the signals under way out of date.
    int m_generation = 0;
    bool m_paused = false;
    bool m_full = false;
    bool m_finishing = false;
    double m_volume = 1;

    std::chrono::milliseconds m_start{0};
    std::chrono::milliseconds m_playhead{0};
    std::chrono::milliseconds m_end{0};
    std::chrono::milliseconds m_bufferTime{0};
    /// How much must be buffered before playing starts.
    std::chrono::milliseconds m_goal{0};
    /// Since the buffer ran empty. A gap in the stream has passed by this much already.
    std::chrono::milliseconds m_stalled{0};
    /// Since the first packet of this buffering came.
    std::chrono::milliseconds m_waited{0};
};
