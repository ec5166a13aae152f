/*
 * Turns pointer messages into images or a position for the listener. Both shape decoders work out
 * their payload's size and hand shapeStep a function that reads the picture first and its mask
 * second, the order in which they lie in the input. shapeStep settles empty and oversized
 * rectangles before that function can run, charges the budget, and reports the finished image with
 * its hot spot. A position message has no payload and goes straight to the listener.
 */
#include "screen/encoding/CursorEncodings.h"

#include "screen/pixelformats/ColourMapFormats.h"
#include "screen/pixelformats/Pixels.h"
#include "screen/pixelformats/TrueColourFormats.h"
#include "screen/rfb/MessageBudget.h"
#include "screen/rfb/RFBReaderListener.h"
#include "screen/rfb/VNCConst.h"

#include <algorithm>
#include <stdexcept>

namespace {

constexpr QRgb MASK_SET = 0xFFFFFFFF;
/// A shape goes over its pixels about this many times: converting, reading its mask, masking, tinting and
/// drawing.
constexpr qint64 SHAPE_PASSES = 4;

qint64 planeSize(QSize size)
{
    return RFBPixelFormat1bpp().getPixelsDataSize(size);
}

/// Reads the mask into the image's alpha. With `keepOwnAlpha` it decides only for pixels whose alpha is 0.
void applyMask(QImage &image, ByteReader &input, bool keepOwnAlpha)
{
    QImage mask = RFBPixelFormat1bpp({0, MASK_SET}).readPixels(image.size(), input);
    // The pixels are now read as having alpha of their own, with no bit of them converted, so the
    // alpha that keepOwnAlpha tests is what readPixels left there.
    image.reinterpretAsFormat(QImage::Format_ARGB32);
    const std::span<QRgb> shape = pixels::all(image);
    std::ranges::transform(
        shape, pixels::all(mask), shape.begin(), [keepOwnAlpha](QRgb pixel, QRgb maskPixel) {
            if (keepOwnAlpha && qAlpha(pixel) != 0) {
                return pixel;
            }
            return maskPixel == MASK_SET ? pixel | pixels::OPAQUE_ALPHA : pixel & ~pixels::OPAQUE_ALPHA;
        });
}

void tintRed(QImage &image)
{
    // White (255, 255, 255) becomes (255, 208, 191), its red capped from 395, and black becomes
    // (204, 17, 0), so dark and light parts stay distinct.
    const auto tinted = [](int channel, int offset) { return std::min(channel * 3 / 4 + offset, 255); };
    for (QRgb &pixel : pixels::all(image)) {
        pixel = qRgba(tinted(qRed(pixel), 204), tinted(qGreen(pixel), 17), tinted(qBlue(pixel), 0),
                      qAlpha(pixel));
    }
}

} // namespace

ReaderStep CursorShapeEncoding::shapeStep(const char *name, const QRect &rectangle, qint64 bytesNeeded,
                                          ShapeReader readShape) const
{
    // An empty rectangle still reports a shape, one transparent pixel, which replaces the
    // pointer's picture and reads no bytes.
    if (rectangle.isEmpty()) {
        bytesNeeded = 0;
        readShape = [](ByteReader &) {
            QImage nothing(1, 1, QImage::Format_ARGB32);
            nothing.fill(0);
            return nothing;
        };
    } else if (std::max(rectangle.width(), rectangle.height()) > VNCConst::MAX_CURSOR_SIDE) {
        // Larger than any pointer: the shape is read past, and the pointer keeps the one that it has.
        return ReaderStep::readPast(name, bytesNeeded);
    }
    return ReaderStep::last(name, bytesNeeded,
                            [this, area = pixels::area(rectangle.size()), hotSpot = rectangle.topLeft(),
                             readShape](ByteReader &input) {
                                // Charged before readShape runs, so that the cost is counted ahead
                                // of the work.
                                budget().spend(SHAPE_PASSES * area);
                                listener().onChangeCursorShape(readShape(input), hotSpot);
                            });
}

ReaderStep EncodingCursor::getReader(const QRect &rectangle)
{
    const QSize size = rectangle.size();
    return shapeStep("EncodingCursor", rectangle, pixelFormat().getPixelsDataSize(size) + planeSize(size),
                     [this, size](ByteReader &input) {
                         QImage image = pixelFormat().readPixels(size, input);
                         // Only 32-bit pixels have room for alpha beside their colour; at other
                         // depths the mask alone decides. The mask must be applied before the
                         // tint, which keeps each pixel's alpha.
                         applyMask(image, input, pixelFormat().record().bitsPerPixel == 32);
                         tintRed(image);
                         return image;
                     });
}

ReaderStep EncodingXCursor::getReader(const QRect &rectangle)
{
    const QSize size = rectangle.size();
    // Two colours of three bytes each, then two planes of one bit a pixel: a 16 by 16 pointer
    // takes 6 + 2 * 32 = 70 bytes.
    return shapeStep("EncodingXCursor", rectangle, 6 + 2 * planeSize(size), [size](ByteReader &input) {
        const RFBPixelFormat24bpp colourFormat;
        const QRgb first = colourFormat.readPixel(input);
        const QRgb second = colourFormat.readPixel(input);
        QImage image = RFBPixelFormat1bpp({second, first}).readPixels(size, input);
        applyMask(image, input, false);
        return image;
    });
}

ReaderStep EncodingCursorPos::getReader(const QRect &rectangle)
{
    return ReaderStep::last("EncodingCursorPos", 0, [this, point = rectangle.topLeft()](ByteReader &) {
        listener().onChangeCursorPos(point);
    });
}
