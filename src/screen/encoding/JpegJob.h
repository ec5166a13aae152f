#pragma once

#include "platform/device/JpegDecoder.h"

#include <QFutureWatcher>
#include <QImage>

#include <functional>
#include <memory>

/// Decodes one JPEG rectangle on a worker thread, with bounds on its pixels and its scans, straight into an
/// image of the part of it that the frame shows, so that a slow image never holds the window.
class JpegJob
{
public:
    /// `done` is called on this thread when a decoding has ended.
    explicit JpegJob(std::function<void()> done);
    ~JpegJob();

    /// Decodes the top-left `shown` part of the image in `data`. The image is made here, so that a failure
    /// to allocate it is this thread's.
    void start(QByteArray data, QSize shown, JpegDecoder::Limits limits);
    bool isDone() const { return m_future.isFinished(); }
    /// The decoded image, once done; null when it could not be decoded.
    QImage take();

private:
    Q_DISABLE_COPY_MOVE(JpegJob)

    struct Decoding
    {
        QByteArray data;
        QImage image;
        JpegDecoder::Outcome outcome = JpegDecoder::Outcome::Damaged;
    };

    /// Shared with the worker, which may outlive this job.
    std::shared_ptr<Decoding> m_decoding;
    QFuture<void> m_future;
    /// Tells this thread when the future has finished.
    QFutureWatcher<void> m_watcher;
};
