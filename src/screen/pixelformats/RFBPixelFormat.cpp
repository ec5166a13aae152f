/*
 * Takes wire pixels from the input and converts them row by row through the concrete format's
 * `convertRow`. Reading here goes through `readWirePixels`, which throws before a converter could
 * run past the end of short data.
 */
#include "screen/pixelformats/RFBPixelFormat.h"

#include "platform/ByteReader.h"
#include "screen/pixelformats/Pixels.h"

#include <stdexcept>

namespace {

const uchar *readWirePixels(ByteReader &input, qint64 size)
{
    const QByteArrayView wire = input.bytes(size);
    if (!input.ok()) {
        throw std::runtime_error("The pixel data end early");
    }
    return reinterpret_cast<const uchar *>(wire.data());
}

} // namespace

RFBPixelFormat::RFBPixelFormat(const Record &record)
    : m_record(record)
{
}

qint64 RFBPixelFormat::getPixelDataSize() const
{
    // With one bit a pixel, the division below would give 0 bytes.
    if (m_record.bitsPerPixel < 8) {
        throw std::runtime_error("Cannot read just one pixel");
    }
    return m_record.bitsPerPixel / 8;
}

qint64 RFBPixelFormat::getPixelsDataSize(QSize size) const
{
    // Adding 7 rounds a row up to whole bytes: 10 pixels of one bit take 17 / 8 = 2 bytes, so 3
    // such rows take 6. The 64-bit factor keeps the product from overflowing an int.
    return (qint64{size.width()} * m_record.bitsPerPixel + 7) / 8 * size.height();
}

QRgb RFBPixelFormat::readPixel(ByteReader &input) const
{
    QRgb pixel = 0;
    convertRow(readWirePixels(input, getPixelDataSize()), &pixel, 1);
    return pixel;
}

QImage RFBPixelFormat::readPixels(QSize size, ByteReader &input) const
{
    const uchar *wire = readWirePixels(input, getPixelsDataSize(size));
    const qint64 rowSize = getPixelsDataSize({size.width(), 1});
    // Only a wire pixel of 32 bits has a byte for alpha; the others give opaque pixels.
    QImage image =
        pixels::make(size, m_record.bitsPerPixel == 32 ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    // Goes by the image's height, which is 0 for the null image of an empty size, so no row is
    // touched then.
    for (int y = 0; y < image.height(); ++y) {
        convertRow(wire + y * rowSize, pixels::row(image, y), size.width());
    }
    return image;
}

QImage RFBPixelFormat::readCorner(QSize size, QSize corner, ByteReader &input) const
{
    if (corner == size) {
        return readPixels(size, input);
    }
    // Each row starts on a new byte, so the corner's rows are the first bytes of the rectangle's.
    const uchar *wire = readWirePixels(input, getPixelsDataSize(size));
    const qint64 rowSize = getPixelsDataSize({size.width(), 1});
    const qint64 cornerRowSize = getPixelsDataSize({corner.width(), 1});
    QByteArray cornerWire;
    cornerWire.reserve(cornerRowSize * corner.height());
    for (int y = 0; y < corner.height(); ++y) {
        // At 24 bits a pixel, a corner 2 wide in a rectangle 5 wide keeps the first 6 of every 15
        // bytes.
        cornerWire.append(reinterpret_cast<const char *>(wire + y * rowSize), cornerRowSize);
    }
    ByteReader cornerInput(cornerWire);
    return readPixels(corner, cornerInput);
}

// Fits a format whose `readPixels` leaves the low bits clear anyway. One that widens its channels
// must override this, or the gradient filter would add its predictions to altered values.
QImage RFBPixelFormat::readPixelsNoRounding(QSize size, ByteReader &input) const
{
    return readPixels(size, input);
}

void RFBPixelFormat::updatePalette(int /*first*/, const QList<QRgb> & /*colours*/)
{
    throw std::runtime_error("Not implemented");
}
