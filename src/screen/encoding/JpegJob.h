#pragma once

#include "platform/device/JpegDecoder.h"
#include "platform/device/OrderedWorker.h"

#include <QImage>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

/// Decodes one JPEG rectangle on a worker thread, with bounds on its pixels and its scans, straight into an
/// image of the part of it that the frame shows, so that a slow image never holds the window.
class JpegJob
{
public:
    /// `done` is called on this thread, in a later turn of its event loop, when a decoding has ended.
    explicit JpegJob(std::function<void()> done);

    /// Decodes the top-left `shown` part of the image in `data`. The image is made here, so that a failure
    /// to allocate it is this thread's.
    void start(QByteArray data, QSize shown, JpegDecoder::Limits limits);
    /// As soon as the worker has ended, also before `done` is called, so that a reader that waits without
    /// turning the event loop sees it.
    bool isDone() const { return !m_decoding || m_decoding->isDone; }
    /// The decoded image, once done; null when it could not be decoded.
    QImage take();

private:
    Q_DISABLE_COPY_MOVE(JpegJob)

    struct Decoding
    {
        QByteArray data;
        QImage image;
        bool isDrawn = false;
        std::atomic<bool> isDone = false;
    };

    std::function<void()> m_done;
    OrderedWorker m_worker;
    /// Shared with the worker, which may still hold it when the job is taken or started anew.
    std::shared_ptr<Decoding> m_decoding;
    std::optional<OrderedWorker::Ticket> m_ticket;
};
