#pragma once

#include "platform/playback/MediaPacket.h"
#include "platform/playback/PictureConverter.h"

#include <QObject>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>

/// The pictures of one stream. A thread of its own, started by the first packet, decodes each and makes it
/// the current frame at its time. A frame is converted for drawing only when `picture()` is asked for it.
class VideoTrack : public QObject
{
    Q_OBJECT

public:
    using TimePoint = std::chrono::steady_clock::time_point;

    ~VideoTrack() override;

    /// Without a time the packet is decoded only for the sake of those after it.
    void submit(MediaPacket packet, std::optional<TimePoint> showTime);
    /// Shows the frames that the decoder still holds, after the last packet.
    void finish();
    /// Drops what has not been shown yet; the current frame stays.
    void restart();
    void clearPicture();

    bool hasRoom() const;
    /// Nothing has shown since the restart, and every packet submitted has been tried.
    bool needsFirstPicture() const;

    /// The current frame, or a null image. Only one thread at a time may ask.
    QImage picture();
    QSize pictureSize() const;

signals:
    void pictureChanged();

private:
    struct Job
    {
        /// None ends the sequence.
        std::optional<MediaPacket> packet;
        std::int64_t stamp = 0;
    };

    void enqueue(Job job);
    void run();
    void decode(const Job &job, int generation);
    void show(ffmpeg::Ptr<AVFrame> frame, int generation);
    void announce();

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Job> m_jobs;
    /// Counts restarts, so that the thread can tell that the job in its hands is out of date.
    int m_generation = 0;
    bool m_decoding = false;
    bool m_hasShown = false;
    bool m_announcing = false;
    bool m_quitting = false;
    std::shared_ptr<const AVFrame> m_frame;

    // Used by the decoding thread only.
    MediaFormat m_format;
    ffmpeg::Ptr<AVCodecContext> m_decoder;
    int m_decoderGeneration = 0;

    // Used by picture() only.
    PictureConverter m_converter;
    std::weak_ptr<const AVFrame> m_convertedFrame;
    QImage m_picture;

    std::thread m_thread;
};
