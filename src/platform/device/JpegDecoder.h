#pragma once

#include <QByteArrayView>
#include <QImage>
#include <QRect>

#include <memory>
#include <optional>

/// Decodes JPEG images from other people, with a bound on their pixels and on their scans: a progressive
/// image may repeat a scan of a few bytes thousands of times, and each one costs a pass over the whole image.
/// Any bytes give a result, never a crash. One decoder serves one thread at a time; decoders on different
/// threads share nothing.
class JpegDecoder
{
public:
    struct Limits
    {
        /// The most pixels, width times height, that an image may have. Larger ones are refused before
        /// anything is allocated for them.
        qint64 maxPixels = 0;
        /// The most scans that are read. A decode stops, and fails, as the next one starts.
        int maxScans = 0;
    };

    enum class Outcome {
        Decoded,
        /// Damaged or cut short, but the image came to its end: what could be read is drawn, the rest is
        /// grey.
        Patched,
        /// Not a JPEG that can be read. Rows already decoded stay written.
        Damaged,
        TooLarge,
        TooManyScans,
        /// The memory for the image could not be had.
        OutOfMemory,
    };

    /// Where decoded pixels go, as `QImage::Format_RGB32`. `first` is the image's own top left pixel, and
    /// only the pixels of `shown`, in the image's own coordinates, are written: it may cut off any edge.
    struct Rows
    {
        uchar *first = nullptr;
        qsizetype bytesPerLine = 0;
        QRect shown;
    };

    struct Scaled
    {
        QImage image;
        Outcome outcome = Outcome::Damaged;
    };

    explicit JpegDecoder(Limits limits);
    ~JpegDecoder();
    Q_DISABLE_COPY_MOVE(JpegDecoder)

    /// The size that the image's header gives, if it can be read and is within the pixel bound.
    std::optional<QSize> size(QByteArrayView data);
    /// Decodes at the image's own size into rows that the caller owns. Only the part of `rows.shown` that
    /// lies in the image is written, and only that part is converted.
    Outcome decodeInto(QByteArrayView data, const Rows &rows);
    /// Decodes into a new `QImage::Format_RGB32` image at the least of the decoder's own scales (an eighth to
    /// the whole) that still covers `shown` in both directions, or at the image's own size when `shown` is
    /// empty or larger. Drawing it at `shown` is then a small smooth step.
    Scaled decodeScaled(QByteArrayView data, QSize shown);

private:
    struct Session;
    std::unique_ptr<Session> m_session;
};
