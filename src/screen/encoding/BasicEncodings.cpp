#include "screen/encoding/BasicEncodings.h"

#include "platform/ByteReader.h"
#include "screen/pixelformats/Pixels.h"
#include "screen/pixelformats/RFBPixelFormat.h"
#include "screen/rfb/MessageBudget.h"
#include "screen/rfb/RFBReaderListener.h"
#include "screen/rfb/VNCConst.h"

ReaderStep EncodingRaw::getReader(const QRect &rectangle)
{
    const QRect inside = admit(rectangle);
    if (rectangle.isEmpty()) {
        return ReaderStep::last("EncodingRaw", 0, [this, rectangle](ByteReader &input) {
            drawInside(rectangle, rectangle, pixelFormat(), input);
        });
    }
    return band(rectangle, inside, rectangle.top());
}

/// The rows from `top` on, a band at a time, so that the largest frame needs no step of its whole size.
ReaderStep EncodingRaw::band(const QRect &rectangle, const QRect &inside, int top) const
{
    // A megabyte holds some 120 rows of a full-HD frame.
    constexpr qint64 BAND_BYTES = 1 << 20;
    const qint64 rowSize = pixelFormat().getPixelsDataSize({rectangle.width(), 1});
    const int rows =
        static_cast<int>(std::clamp<qint64>(BAND_BYTES / rowSize, 1, rectangle.bottom() + 1 - top));
    const QRect band(rectangle.left(), top, rectangle.width(), rows);
    return {"EncodingRaw", rowSize * rows, [this, rectangle, inside, band](ByteReader &input) {
                drawInside(band, band & inside, pixelFormat(), input);
                return band.bottom() < rectangle.bottom() ? this->band(rectangle, inside, band.bottom() + 1)
                                                          : ReaderStep();
            }};
}

ReaderStep EncodingCopyRect::getReader(const QRect &rectangle)
{
    return ReaderStep::last("EncodingCopyRect", 4, [this, rectangle](ByteReader &input) {
        const int x = input.u16();
        const int y = input.u16();
        // Only what comes from the frame and lands in it is copied.
        const QPoint toTarget = rectangle.topLeft() - QPoint(x, y);
        const QRect target = admit(rectangle & budget().frame().translated(toTarget));
        if (!target.isEmpty()) {
            listener().onCopyRectangle(target, target.topLeft() - toTarget);
        }
    });
}

ReaderStep EncodingRRE::getReader(const QRect &rectangle)
{
    const QRect inside = admit(rectangle);
    const qint64 pixelSize = pixelFormat().getPixelDataSize();
    return {"EncodingRRE", 4 + pixelSize, [this, inside, pixelSize](ByteReader &input) {
                const quint32 count = input.u32();
                const QRgb background = pixelFormat().readPixel(input);
                return ReaderStep::last(
                    "readSubRectangles", (pixelSize + 8) * count,
                    std::bind_front(&EncodingRRE::readSubRectangles, this, inside, background, count));
            }};
}

void EncodingRRE::readSubRectangles(const QRect &inside, QRgb background, quint32 count,
                                    ByteReader &input) const
{
    if (inside.isEmpty()) {
        input.skip(input.remaining());
        return;
    }
    QImage image = pixels::make(inside.size(), QImage::Format_RGB32);
    pixels::fill(image, image.rect(), background);
    for (quint32 i = 0; i < count; ++i) {
        const QRgb colour = pixelFormat().readPixel(input);
        const QRect subRectangle = pixels::clipped(readRectangle(input), image);
        budget().spend(pixels::area(subRectangle.size()));
        pixels::fill(image, subRectangle, colour);
    }
    listener().onUpdateRectangleBitmapData(inside.topLeft(), image);
}

ReaderStep EncodingDesktopSize::getReader(const QRect &rectangle)
{
    return ReaderStep::last("EncodingDesktopSize", 0, [this, rectangle](ByteReader &) {
        // A size that the listener is going to refuse changes nothing. Any other is charged before what
        // follows may draw on it.
        if (VNCConst::isAcceptableFrame(rectangle.size())) {
            budget().resize(rectangle.size());
        }
        listener().onChangeDesktopSize(rectangle.size());
    });
}
