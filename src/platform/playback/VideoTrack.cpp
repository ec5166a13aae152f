/*
 * Decodes packets on one worker thread and holds each frame back until its time. Jobs go in
 * through enqueue(), run() takes them in order, and show() sleeps on the same condition variable
 * that wakes run(), so a restart can cut a wait short. The generation tells the worker that its
 * job is stale. The mutex guards the queue, the flags and the current frame, and is released while
 * decoding and converting.
 */
#include "platform/playback/VideoTrack.h"

extern "C" {
#include <libavcodec/avcodec.h>
}

namespace {

// Enough to keep the thread busy between two of the mixer's blocks. The rest waits where it can still be
// skipped.
constexpr std::size_t MAX_WAITING_PICTURES = 8;
constexpr std::int64_t NEVER_SHOWN = -1;

} // namespace

VideoTrack::~VideoTrack()
{
    {
        const std::lock_guard lock(m_mutex);
        m_quitting = true;
        // Ends a wait in show(), which watches the generation and not m_quitting; without it the
        // join would last until the frame is due.
        ++m_generation;
    }
    m_wake.notify_all();
    if (m_thread.joinable()) {
        m_thread.join();
    }
}

void VideoTrack::submit(MediaPacket packet, std::optional<TimePoint> showTime)
{
    // The time travels through the decoder as the frame's stamp, because frames can leave it in another
    // order.
    enqueue({std::move(packet), showTime ? showTime->time_since_epoch().count() : NEVER_SHOWN});
}

void VideoTrack::finish()
{
    enqueue({});
}

void VideoTrack::restart()
{
    const std::lock_guard lock(m_mutex);
    m_jobs.clear();
    ++m_generation;
    m_hasShown = false;
    m_wake.notify_all();
}

void VideoTrack::clearPicture()
{
    const std::lock_guard lock(m_mutex);
    if (std::exchange(m_frame, nullptr)) {
        announce();
    }
}

bool VideoTrack::hasRoom() const
{
    const std::lock_guard lock(m_mutex);
    return m_jobs.size() < MAX_WAITING_PICTURES;
}

bool VideoTrack::needsFirstPicture() const
{
    const std::lock_guard lock(m_mutex);
    return !m_hasShown && !m_decoding && m_jobs.empty();
}

QImage VideoTrack::picture()
{
    std::unique_lock lock(m_mutex);
    // The shared pointer keeps the frame alive after unlocking, so the conversion does not hold up
    // the decoding thread.
    const auto frame = m_frame;
    lock.unlock();

    if (!frame) {
        m_picture = {};
    } else if (frame != m_convertedFrame.lock()) {
        m_convertedFrame = frame;
        m_picture = m_converter.convert(*frame);
    }
    return m_picture;
}

QSize VideoTrack::pictureSize() const
{
    const std::lock_guard lock(m_mutex);
    return m_frame ? QSize(m_frame->width, m_frame->height) : QSize(0, 0);
}

void VideoTrack::enqueue(Job job)
{
    const std::lock_guard lock(m_mutex);
    if (!m_thread.joinable()) {
        // Finishing before a packet has come leaves nothing to flush, so no thread is started for
        // it.
        if (!job.packet) {
            return;
        }
        m_thread = std::thread(&VideoTrack::run, this);
    }
    m_jobs.push_back(std::move(job));
    m_wake.notify_all();
}

void VideoTrack::run()
{
    std::unique_lock lock(m_mutex);
    while (true) {
        m_wake.wait(lock, [this] { return m_quitting || !m_jobs.empty(); });
        if (m_quitting) {
            return;
        }
        const Job job = std::move(m_jobs.front());
        m_jobs.pop_front();
        const int generation = m_generation;

        m_decoding = true;
        lock.unlock();
        decode(job, generation);
        lock.lock();
        m_decoding = false;
    }
}

void VideoTrack::decode(const Job &job, int generation)
{
    // A restart or a new format ends the decoder, and packets are then dropped until a key frame
    // opens another.
    if (std::exchange(m_decoderGeneration, generation) != generation
        || (job.packet && job.packet->format != m_format)) {
        m_decoder.reset();
    }
    // A decoder that starts between two key frames would show rubbish.
    if (!m_decoder && job.packet && job.packet->keyFrame) {
        m_format = job.packet->format;
        m_decoder = ffmpeg::openDecoder(*m_format);
    }
    if (!m_decoder) {
        return;
    }

    if (job.packet) {
        ffmpeg::send(*m_decoder, *job.packet, job.stamp);
    } else {
        avcodec_send_packet(m_decoder.get(), nullptr);
    }
    while (auto frame = ffmpeg::receive(*m_decoder)) {
        if (frame->pts != NEVER_SHOWN) {
            show(std::move(frame), generation);
        }
    }
    // Once drained, a decoder takes no more packets, so the next sequence has to open a new one.
    if (!job.packet) {
        m_decoder.reset();
    }
}

void VideoTrack::show(ffmpeg::Ptr<AVFrame> frame, int generation)
{
    // FFmpeg marks a missing stamp with a hugely negative number, which becomes 0 here and so
    // shows at once, as a late frame does.
    const TimePoint showTime(TimePoint::duration(std::max<std::int64_t>(frame->pts, 0)));
    std::unique_lock lock(m_mutex);
    if (!m_wake.wait_until(lock, showTime, [&] { return m_generation != generation; })) {
        m_frame = std::move(frame);
        m_hasShown = true;
        announce();
    }
}

void VideoTrack::announce()
{
    // A busy UI thread gets one announcement for all the frames that it has missed.
    if (std::exchange(m_announcing, true)) {
        return;
    }
    const auto deliver = [this] {
        {
            // The flag falls before the signal, so a frame that arrives while the slots run is
            // announced again. The lock is released by then, because picture(), which a slot may
            // call, takes it.
            const std::lock_guard lock(m_mutex);
            m_announcing = false;
        }
        emit pictureChanged();
    };
    QMetaObject::invokeMethod(this, deliver, Qt::QueuedConnection);
}
