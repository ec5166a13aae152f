/*
 * Reads format and size before decoding, so that a refused picture is never unpacked.
 */
#include "ui/pictures/Pictures.h"

#include <QBuffer>
#include <QImageReader>

namespace {

/// A photograph of 16 megapixels fits, and takes 64 MB.
constexpr qint64 MAX_PICTURE_PIXELS = qint64{4096} * 4096;
// Stops a strip such as 16384 x 1024, whose area just passes.
constexpr int MAX_PICTURE_SIDE = 8192;

} // namespace

QImage pictures::decode(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer);
    const QByteArray format = reader.format();
    if (format != "png" && format != "jpeg" && format != "gif") {
        return {};
    }
    const QSize size = reader.size();
    if (size.isEmpty() || size.width() > MAX_PICTURE_SIDE || size.height() > MAX_PICTURE_SIDE
        || qint64{size.width()} * size.height() > MAX_PICTURE_PIXELS) {
        return {};
    }
    // Turns the picture as its metadata says; the limits hold for either orientation.
    reader.setAutoTransform(true);
    return reader.read();
}
