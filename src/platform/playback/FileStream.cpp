/*
 * Reads a file on its own thread and pushes the packets to the playout, while control stays on the
 * object's thread. `start` ends the previous reading before it begins another, and `endReading`
 * joins the thread before it destroys the source, which the demuxer refers to. The mutex guards
 * the quit flag and the seek target. Reports travel back as queued calls, which are dropped once
 * their play has ended.
 */
#include "platform/playback/FileStream.h"

#include "platform/device/HttpClient.h"
#include "platform/playback/Demuxer.h"
#include "platform/playback/HttpSource.h"

using namespace std::chrono_literals;
using std::chrono::milliseconds;

namespace {

constexpr milliseconds MIN_READ_AHEAD = 3s;
// How often a reader that is far enough ahead looks again.
constexpr milliseconds READER_NAP = 200ms;

} // namespace

FileStream::FileStream(AudioMixer &mixer)
    : MediaStream(mixer)
{
    connect(&playout(), &Playout::finished, this, &FileStream::onFinished);
}

FileStream::~FileStream()
{
    endReading();
}

void FileStream::play(HttpClient &http, const QUrl &address, int repeats)
{
    start(std::make_unique<HttpSource>(http.access(), address), repeats);
}

void FileStream::play(const QByteArray &file, int repeats)
{
    start(std::make_unique<MemorySource>(file), repeats);
}

void FileStream::stop()
{
    endReading();
    playout().stop();
}

void FileStream::seek(Seconds time)
{
    if (!m_source) {
        return;
    }
    m_failed = false;
    // Target and playout change under one lock. The reader checks the target and pushes under the
    // same lock, so no packet from the old position can slip in after the restart.
    const std::lock_guard lock(m_mutex);
    m_seekTarget = toPosition(time);
    playout().start(*m_seekTarget);
    m_wake.notify_all();
}

void FileStream::start(std::unique_ptr<ByteSource> source, int repeats)
{
    endReading();
    m_source = std::move(source);
    m_failed = false;
    playout().setPaused(false);
    playout().start(0ms);
    m_thread = std::thread(&FileStream::read, this, repeats);
}

void FileStream::endReading()
{
    // A source exists exactly while there is a thread to join.
    if (!m_source) {
        return;
    }
    {
        const std::lock_guard lock(m_mutex);
        m_quitting = true;
    }
    m_wake.notify_all();
    // The reader may be waiting in the source, where the wake-up does not reach it.
    m_source->abort();
    m_thread.join();

    m_source.reset();
    m_quitting = false;
    m_seekTarget.reset();
    // Raised after the join, so the reader never sees it change, and calls still queued from this
    // play no longer match.
    ++m_generation;
}

void FileStream::onFinished()
{
    if (!m_failed) {
        reportCompletion();
    }
}

void FileStream::read(int repeats)
{
    Demuxer demuxer(*m_source);
    if (!demuxer.open()) {
        // Stopping joins this very thread, so it has to happen on the object's thread.
        post([this] {
            stop();
            report(NetStatus::error(streamcode::PLAY_FAILED));
        });
        return;
    }
    post([this] { report(streamcode::PLAY_START); });
    post([this, size = demuxer.pictureSize()] {
        emit dataReceived(META_DATA,
                          Value::List{Value::Record{{"width", size.width()}, {"height", size.height()}}});
    });
    readPackets(demuxer, repeats);
}

void FileStream::readPackets(Demuxer &demuxer, int repeats)
{
    milliseconds roundStart = 0ms;
    bool atEnd = false;
    std::unique_lock lock(m_mutex);
    while (!m_quitting) {
        // A seek is served even at the end of the file or with a full buffer.
        if (!m_seekTarget && (atEnd || !wantsMore())) {
            m_wake.wait_for(lock, READER_NAP);
            continue;
        }
        const std::optional<milliseconds> target = std::exchange(m_seekTarget, std::nullopt);

        // Reading may wait for the network, and the UI thread must not wait with it.
        lock.unlock();
        if (target) {
            demuxer.seek(*target);
            roundStart = 0ms;
        }
        std::optional<MediaPacket> packet = demuxer.next();
        if (!packet && repeats > 0) {
            --repeats;
            // Shifts the next round to follow this one: after a file of 5000 ms, its packet at 40
            // ms is pushed at 5040.
            roundStart += demuxer.end();
            demuxer.seek(0ms);
            packet = demuxer.next();
        }
        lock.lock();

        atEnd = !packet;
        // A seek arrived while the lock was open, so this packet, or this end, belongs to the old
        // position.
        if (m_seekTarget) {
            continue;
        }
        if (packet) {
            packet->position += roundStart;
            playout().push(std::move(*packet));
            continue;
        }
        post([this, failed = demuxer.hasSourceFailed()] {
            m_failed = failed;
            report(failed ? NetStatus::error(streamcode::PLAY_FAILED)
                          : NetStatus::notice(streamcode::BUFFER_FLUSH));
        });
        playout().finish();
    }
}

// Reads ahead by the buffer time but at least three seconds, unless the playout is full before
// that.
bool FileStream::wantsMore() const
{
    return !playout().isFull() && playout().bufferLength() < std::max(playout().bufferTime(), MIN_READ_AHEAD);
}

void FileStream::post(std::function<void()> call)
{
    const auto deliver = [this, call = std::move(call), generation = m_generation] {
        if (generation == m_generation) {
            call();
        }
    };
    QMetaObject::invokeMethod(this, deliver, Qt::QueuedConnection);
}
