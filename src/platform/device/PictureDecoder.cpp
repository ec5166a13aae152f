/*
 * Turns the bytes of an encoded picture into an upright image scaled down towards its box. The
 * decoder queues decodeNow on its worker, and decodeNow also works when called directly. It checks
 * the format and the claimed size before it decodes any pixels, plans the size as seen upright,
 * swaps the sides for a picture stored sideways, and only then decodes, turns and cuts.
 */
#include "platform/device/PictureDecoder.h"

#include "platform/device/JpegDecoder.h"

#include <QBuffer>
#include <QImageReader>
#include <QTransform>

namespace {

constexpr int RIGHT_ANGLE = 90;

bool isKnownFormat(const QByteArray &format)
{
    return format == "png" || format == "jpeg" || format == "gif";
}

/// Whether the picture fits the bounds of pixels and of the bytes that it takes while it is decoded.
bool isDecodable(QSize size, QImage::Format format)
{
    // An unknown pixel format counts as 32 bits, and one below 8 bits as a whole byte. At 64 bits,
    // 4096 x 4096 would take 134217728 bytes, twice the bound, and is refused.
    const int bitsPerPixel =
        format == QImage::Format_Invalid ? 32 : QImage::toPixelFormat(format).bitsPerPixel();
    // Widened before the product, since the sides are not yet checked and could overflow an int.
    const qint64 pixels = qint64{size.width()} * size.height();
    return !size.isEmpty() && size.width() <= PictureDecoder::MAX_SIDE
           && size.height() <= PictureDecoder::MAX_SIDE && pixels <= PictureDecoder::MAX_PIXELS
           && pixels * std::max(bitsPerPixel, 8) / 8 <= PictureDecoder::MAX_DECODED_BYTES;
}

/// The size to decode at, upright: the box's, with the picture's proportions, and never more than its own.
QSize decodedSize(QSize natural, const PictureRequest &request)
{
    if (request.shown.isEmpty()) {
        return natural;
    }
    const QSize fitted = natural.scaled(request.shown, request.fit == PictureRequest::Fit::Inside
                                                           ? Qt::KeepAspectRatio
                                                           : Qt::KeepAspectRatioByExpanding);
    // A 4000 x 3000 picture in a 400 x 400 box becomes 400 x 300 for Inside and 533 x 400 for
    // Cover. One that would have to grow keeps its own size.
    if (fitted.width() >= natural.width() || fitted.height() >= natural.height()) {
        return natural;
    }
    // Whole-number scaling can lose a thin side: 8000 x 2 in a 100 x 100 box gives 100 x 0, raised
    // here to 100 x 1.
    return fitted.expandedTo({1, 1});
}

QImage decodeJpeg(const QByteArray &bytes, QSize size)
{
    JpegDecoder decoder(
        {.maxPixels = PictureDecoder::MAX_PIXELS, .maxScans = PictureDecoder::MAX_JPEG_SCANS});
    const QImage image = decoder.decodeScaled(bytes, size).image;
    // The decoder scales by eighths; the last step is a small one.
    return image.isNull() || image.size() == size
               ? image
               : image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QImage upright(QImage image, QImageIOHandler::Transformations turn)
{
    // Mirroring must come before the quarter turn, as Qt defines the combined flags. A turn by 270
    // degrees sets all three: both mirrorings make 180, and the rotation below adds 90.
    image = std::move(image).mirrored(turn.testFlag(QImageIOHandler::TransformationMirror),
                                      turn.testFlag(QImageIOHandler::TransformationFlip));
    if (turn.testFlag(QImageIOHandler::TransformationRotate90)) {
        image = image.transformed(QTransform().rotate(RIGHT_ANGLE));
    }
    return image;
}

/// The middle of the picture, as much of it as the box shows.
QImage cutToBox(const QImage &image, QSize box)
{
    // Each side is limited on its own, so a side shorter than the box stays whole. For 533 x 400
    // in a 400 x 400 box, the cut starts 66 pixels from the left.
    const QSize kept = image.size().boundedTo(box);
    if (kept == image.size()) {
        return image;
    }
    const QPoint corner((image.width() - kept.width()) / 2, (image.height() - kept.height()) / 2);
    return image.copy(QRect(corner, kept));
}

} // namespace

PictureJob::PictureJob(OrderedWorker::Ticket ticket)
    : m_ticket(std::move(ticket))
{
}

PictureDecoder::PictureDecoder()
    : m_worker(QStringLiteral("Pictures"))
{
}

PictureDecoder::~PictureDecoder() = default;

std::unique_ptr<PictureJob> PictureDecoder::decode(PictureRequest request, Handler handler)
{
    // The request moves into the closure, so its bytes last until the worker reaches the job.
    return std::make_unique<PictureJob>(
        m_worker.run([request = std::move(request)] { return decodeNow(request); }, std::move(handler)));
}

Picture PictureDecoder::decodeNow(const PictureRequest &request)
{
    QBuffer buffer;
    buffer.setData(request.bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(false); // turned below, alike for every format
    const QByteArray format = reader.format();
    const bool jpeg = format == "jpeg";
    // A JPEG is decoded by the project's own decoder, straight into 32 bits a pixel.
    if (!isKnownFormat(format)
        || !isDecodable(reader.size(), jpeg ? QImage::Format_RGB32 : reader.imageFormat())) {
        return {};
    }
    const QImageIOHandler::Transformations turn = reader.transformation();
    const bool sideways = turn.testFlag(QImageIOHandler::TransformationRotate90);
    // Stored as 4000 x 3000 and turned by 90 degrees, a picture is 3000 x 4000 upright; a 400 x
    // 400 box then gives 300 x 400, decoded as 400 x 300.
    const QSize natural = sideways ? reader.size().transposed() : reader.size();
    const QSize uprightSize = decodedSize(natural, request);
    const QSize storedSize = sideways ? uprightSize.transposed() : uprightSize;

    QImage image;
    if (jpeg) {
        image = decodeJpeg(request.bytes, storedSize);
    } else {
        if (storedSize != reader.size()) {
            reader.setScaledSize(storedSize);
        }
        image = reader.read();
    }
    if (image.isNull()) {
        return {};
    }
    image = upright(std::move(image), turn);
    // The cut follows the turn because the box is measured upright.
    if (request.fit == PictureRequest::Fit::Cover && !request.shown.isEmpty()) {
        image = cutToBox(image, request.shown);
    }
    return {image, natural};
}
