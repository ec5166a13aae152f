/*
 * Turns queued packets into timely sound, pictures and cues, one mixer block at a time. push() and
 * pushCue() fill the queues; the mixer's calls to mixInto() then let buffer() decide when there is
 * enough to go on, and play() hand out what is due and move the playhead by a block. One mutex
 * guards the state, and the helpers behind those calls expect it to be held. Signals are queued by
 * post(), so slots run without that mutex and may call back in.
 */
#include "platform/playback/Playout.h"

using namespace std::chrono_literals;
using std::chrono::milliseconds;

namespace {

// With less, a camera's stream would run empty between two of its frames.
constexpr milliseconds MIN_BUFFER_GOAL = 100ms;
// A picture goes to its decoder this long before it is due.
constexpr milliseconds DECODING_LEAD = 40ms;
// Reordering delays a picture by a few frames; more is damage, and would hold up every picture after it.
constexpr milliseconds MAX_SHOW_OFFSET = 1s;

} // namespace

Playout::Playout(AudioMixer &mixer)
    : m_mixer(mixer)
{
}

Playout::~Playout()
{
    m_mixer.remove(*this);
}

void Playout::start(milliseconds position)
{
    {
        const std::lock_guard lock(m_mutex);
        m_start = position;
        m_playhead = position;
        m_goal = m_bufferTime;
        // Comes after the playhead is set, because clear() takes the end of the buffer from it.
        clear();
        beginBuffering();
    }
    m_mixer.add(*this);
}

void Playout::stop()
{
    m_mixer.remove(*this);
    const std::lock_guard lock(m_mutex);
    clear();
    m_state = State::Stopped;
}

void Playout::push(MediaPacket packet)
{
    const std::lock_guard lock(m_mutex);
    m_end = std::max(m_end, packet.position);
    if (packet.kind == MediaPacket::Kind::Video) {
        packet.showOffset = std::clamp(packet.showOffset, 0ms, MAX_SHOW_OFFSET);
        m_pictures.push(std::move(packet));
    } else {
        // Where sound is sent later than its pictures, the pictures wait: the words matter more.
        if (m_audio.isEmpty() && packet.position >= m_start
            && packet.position < m_playhead - AudioTrack::TOLERANCE) {
            // With the playhead at 700 ms and the first sound at 400 ms, it goes back to 400 ms,
            // provided the tolerance is below 300 ms. Sound from before the start does not pull it
            // back.
            m_playhead = packet.position;
        }
        m_audio.packets().push(std::move(packet));
    }
    updateFullness();
}

void Playout::pushCue(milliseconds position, qsizetype bytes)
{
    const std::lock_guard lock(m_mutex);
    m_end = std::max(m_end, position);
    m_cues.push_back({position, bytes});
    m_cueBytes += bytes;
    updateFullness();
}

void Playout::retract(milliseconds end)
{
    const std::lock_guard lock(m_mutex);
    m_end = end;
    m_playhead = std::min(m_playhead, end);
    m_audio.packets().retract(end);
    m_pictures.retract(end);
    // Cues are moved and not dropped, so their signals still come: with an end of 1000 ms, cues at
    // 900, 1200 and 1500 ms become 900, 1000 and 1000 ms. Stopping at the first cue within the end
    // relies on cues being pushed in order of position.
    for (auto cue = m_cues.rbegin(); cue != m_cues.rend() && cue->position > end; ++cue) {
        cue->position = end;
    }
}

void Playout::finish()
{
    const std::lock_guard lock(m_mutex);
    m_finishing = true;
}

void Playout::setPaused(bool paused)
{
    const std::lock_guard lock(m_mutex);
    m_paused = paused;
}

bool Playout::isPaused() const
{
    const std::lock_guard lock(m_mutex);
    return m_paused;
}

void Playout::setVolume(double volume)
{
    const std::lock_guard lock(m_mutex);
    m_volume = volume;
}

double Playout::volume() const
{
    const std::lock_guard lock(m_mutex);
    return m_volume;
}

void Playout::setBufferTime(milliseconds time)
{
    const std::lock_guard lock(m_mutex);
    m_bufferTime = time;
    // A shorter time takes hold at once: a goal of 3 s drops to 1 s, and a later 5 s leaves it
    // there until start().
    m_goal = std::min(m_goal, time);
}

milliseconds Playout::bufferTime() const
{
    const std::lock_guard lock(m_mutex);
    return m_bufferTime;
}

milliseconds Playout::position() const
{
    const std::lock_guard lock(m_mutex);
    return m_playhead;
}

milliseconds Playout::bufferLength() const
{
    const std::lock_guard lock(m_mutex);
    return std::max(m_end - m_playhead, 0ms);
}

bool Playout::isFull() const
{
    const std::lock_guard lock(m_mutex);
    return m_full;
}

bool Playout::isBuffering() const
{
    const std::lock_guard lock(m_mutex);
    return m_state == State::Buffering;
}

void Playout::mixInto(AudioMixer::Block &block, milliseconds latency)
{
    const std::lock_guard lock(m_mutex);
    if (m_state == State::Buffering) {
        buffer();
    }
    if (m_state == State::Playing && !m_paused) {
        play(block, latency);
    } else if (!m_pictures.isEmpty() && m_video.needsFirstPicture()) {
        // A stream that waits or stands paused shows where it will go on.
        submitPicture(std::chrono::steady_clock::now());
    }
    updateFullness();
}

void Playout::buffer()
{
    if (!m_paused) {
        m_stalled += AudioMixer::BLOCK_TIME;
    }
    const std::optional<milliseconds> first = firstWaiting();
    if (first) {
        // After a stall of 300 ms, a packet 500 ms ahead moves the playhead by 300 ms, and the
        // rest of the gap passes block by block. A packet 200 ms ahead is reached at once.
        const milliseconds passed = std::clamp(*first - m_playhead, 0ms, m_stalled);
        m_playhead += passed;
        m_stalled -= passed;
        m_waited += AudioMixer::BLOCK_TIME;
    }

    // A short word or a lone picture never fills the buffer, so having waited for as long counts too.
    const milliseconds goal = std::max(m_goal, MIN_BUFFER_GOAL);
    if (first && (m_finishing || m_end - m_playhead >= goal || m_waited >= goal)) {
        m_state = State::Playing;
        post(&Playout::filled);
    } else if (m_finishing && !m_paused) {
        // Reached when nothing waits any more. Clearing the flag keeps the next blocks from
        // posting finished() again.
        m_finishing = false;
        m_video.finish();
        post(&Playout::finished);
    }
}

void Playout::play(AudioMixer::Block &block, milliseconds latency)
{
    m_audio.mixInto(block, m_playhead, static_cast<float>(m_volume));

    // The moment this block is heard, against which pictures are timed. With the playhead at 1000
    // ms, a latency of 60 ms and a picture at 1040 ms with an offset of 80 ms, the picture shows
    // 180 ms from now.
    const VideoTrack::TimePoint heard = std::chrono::steady_clock::now() + latency;
    if (!m_video.hasRoom()) {
        m_pictures.skipToKeyFrame(m_playhead);
    }
    while (!m_pictures.isEmpty() && m_pictures.front().position <= m_playhead + DECODING_LEAD
           && m_video.hasRoom()) {
        const MediaPacket &next = m_pictures.front();
        submitPicture(heard + (next.position + next.showOffset - m_playhead));
    }

    for (; !m_cues.empty() && m_cues.front().position <= m_playhead; m_cues.pop_front()) {
        m_cueBytes -= m_cues.front().bytes;
        post(&Playout::cueReached);
    }

    m_playhead += AudioMixer::BLOCK_TIME;
    // The end is where the last packet begins, not where its sound stops, so the audio track must
    // have run dry as well.
    if (m_playhead > m_end && m_audio.isEmpty() && !firstWaiting()) {
        beginBuffering();
        post(&Playout::ranEmpty);
    }
}

void Playout::submitPicture(VideoTrack::TimePoint showTime)
{
    MediaPacket packet = m_pictures.take();
    // After a start at 5000 ms, a key frame at 4200 ms without an offset is just decoded, while a
    // picture at 4960 ms with an offset of 80 ms shows.
    const bool shows = packet.position + packet.showOffset >= m_start;
    m_video.submit(std::move(packet), shows ? std::optional(showTime) : std::nullopt);
}

std::optional<milliseconds> Playout::firstWaiting() const
{
    milliseconds first = milliseconds::max();
    for (const PacketQueue *queue : {&m_audio.packets(), &m_pictures}) {
        if (!queue->isEmpty()) {
            first = std::min(first, queue->front().position);
        }
    }
    if (!m_cues.empty()) {
        first = std::min(first, m_cues.front().position);
    }
    return first == milliseconds::max() ? std::nullopt : std::optional(first);
}

// Two limits keep the pushing side from being stopped and started again at short intervals: 40 MiB
// counts as full on the way down, but not on the way up.
void Playout::updateFullness()
{
    const qsizetype bytes = m_audio.packets().bytes() + m_pictures.bytes() + m_cueBytes;
    if (bytes >= MAX_BYTES) {
        m_full = true;
    } else if (m_full && bytes <= MAX_BYTES / 2) {
        m_full = false;
        post(&Playout::gotRoom);
    }
}

void Playout::beginBuffering()
{
    m_state = State::Buffering;
    m_stalled = 0ms;
    m_waited = 0ms;
}

void Playout::clear()
{
    ++m_generation;
    m_audio.clear();
    m_pictures.clear();
    m_video.restart();
    m_cues.clear();
    m_cueBytes = 0;
    m_end = m_playhead;
    m_full = false;
    m_finishing = false;
}

void Playout::post(void (Playout::*signal)())
{
    // A signal posted in generation 4 is dropped once start() or stop() has made it 5.
    const auto deliver = [this, signal, generation = m_generation] {
        if (generation == m_generation) {
            emit(this->*signal)();
        }
    };
    QMetaObject::invokeMethod(this, deliver, Qt::QueuedConnection);
}
