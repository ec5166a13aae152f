#pragma once

#include "platform/device/OrderedWorker.h"

#include <QByteArray>
#include <QImage>

#include <functional>
#include <memory>

/// A PNG, JPEG or GIF picture from the network, and the box in device pixels where it is shown.
struct PictureRequest
{
    enum class Fit {
        /// The whole picture shows inside the box.
        Inside,
        /// The picture covers the box, and its edges beyond the box are cut away.
        Cover,
    };

    QByteArray bytes;
    QSize shown;
    Fit fit = Fit::Inside;
};

/// A picture at the size that it is shown at, or a null image when it cannot be had.
struct Picture
{
    QImage image;
    /// The picture's own size, upright.
    QSize naturalSize;
};

/// One decode in flight. Destroying it abandons the decode, and its handler is then never called.
class PictureJob
{
public:
    explicit PictureJob(OrderedWorker::Ticket ticket);
    Q_DISABLE_COPY_MOVE(PictureJob)

private:
    OrderedWorker::Ticket m_ticket;
};

/// Decodes pictures from other people on a thread of its own, one at a time and in the order asked, and hands
/// each to its handler on the thread that asked. A picture costs no more than its box shows once decoded,
/// and while it is decoded no more than a bound of bytes, whatever its header claims.
class PictureDecoder
{
public:
    /// A photograph of 16 megapixels fits.
    static constexpr qint64 MAX_PIXELS = qint64{4096} * 4096;
    static constexpr int MAX_SIDE = 8192;
    /// What such a photograph takes at 8 bits a channel. At 16 bits a channel a picture fits up to 2896 x
    /// 2896, more than the 3840 x 2160 of the largest screen that shows it.
    static constexpr qint64 MAX_DECODED_BYTES = MAX_PIXELS * 4;
    /// Encoders write up to about a dozen scans for a progressive JPEG; each further scan costs a pass over
    /// the whole picture, for as few as a handful of bytes.
    static constexpr int MAX_JPEG_SCANS = 32;

    using Handler = std::function<void(const Picture &picture)>;

    PictureDecoder();
    ~PictureDecoder();
    Q_DISABLE_COPY_MOVE(PictureDecoder)

    /// The handler is called on this thread, in a later turn of its event loop. It may destroy the job.
    [[nodiscard]] std::unique_ptr<PictureJob> decode(PictureRequest request, Handler handler);

    /// The decoding itself, on the calling thread.
    static Picture decodeNow(const PictureRequest &request);

private:
    /// One picture at a time is in memory.
    OrderedWorker m_worker;
};
