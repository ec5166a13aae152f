#pragma once

#include "platform/device/JpegDecoder.h"
#include "platform/device/OrderedWorker.h"

#include <QImage>

#include <functional>
#include <optional>

/// Decodes one JPEG rectangle on a worker thread, with bounds on its pixels and its scans, straight into an
/// image of the part of it that the frame shows, so that a slow image never holds the window.
class JpegJob
{
public:
    /// `done` is called on this thread when a decoding has ended.
    explicit JpegJob(std::function<void()> done);

    /// Decodes the top-left `shown` part of the image in `data`. The image is made here, so that a failure
    /// to allocate it is this thread's.
    void start(QByteArray data, QSize shown, JpegDecoder::Limits limits);
    bool isDone() const { return m_decoded.has_value(); }
    /// The decoded image, once done; null when it could not be decoded.
    QImage take();

private:
    Q_DISABLE_COPY_MOVE(JpegJob)

    std::function<void()> m_done;
    OrderedWorker m_worker;
    std::optional<OrderedWorker::Ticket> m_decoding;
    std::optional<QImage> m_decoded;
};
