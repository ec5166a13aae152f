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
    return {"EncodingCopyRect", 4, [this, rectangle](ByteReader &input) {
                const int x = input.u16();
                const int y = input.u16();
                // Only what comes from the frame and lands in it is copied.
                const QPoint toTarget = rectangle.topLeft() - QPoint(x, y);
                const QRect frame = budget().frame();
                const QRect target = rectangle & frame.translated(toTarget) & frame;
                // Rows below the source are copied before the source rows that they overwrite.
                const bool belowSource = toTarget.y() > 0;
                return inBands(
                    "EncodingCopyRect", target,
                    [this, toTarget](const QRect &band) {
                        listener().onCopyRectangle(band, band.topLeft() - toTarget);
                    },
                    {}, belowSource);
            }};
}

ReaderStep EncodingRRE::getReader(const QRect &rectangle)
{
    const QRect inside = rectangle.isEmpty() ? QRect() : rectangle & budget().frame();
    return {"EncodingRRE", 4 + pixelFormat().getPixelDataSize(),
            [this, rectangle, inside](ByteReader &input) {
                const quint32 count = input.u32();
                const QRgb background = pixelFormat().readPixel(input);
                const qint64 bytes = subRectangleSize() * count;
                if (inside.isEmpty()) {
                    return ReaderStep::last("readSubRectangles", bytes,
                                            [](ByteReader &data) { data.skip(data.remaining()); });
                }
                // All sub-rectangles lie in the message before any of the rectangle is drawn. They are read
                // after the background's bands, and drawn straight onto the back image, which shows nothing
                // until the update ends: an image of the rectangle's own would weigh as much as the largest
                // frame for a few bytes, and the screen's pixels come out the same.
                const SubRectangles all{rectangle.topLeft(), inside, count};
                return ReaderStep::charged(ReaderStep::Charge::LeavingBytes, "readSubRectangles", bytes,
                                           [this, all, background](ByteReader &) {
                                               return inBands("EncodingRRE", all.inside, fillWith(background),
                                                              readSubRectangles(all, all.count));
                                           });
            }};
}

/// Reads the last `left` sub-rectangles, which lie in the message already.
ReaderStep EncodingRRE::readSubRectangles(const SubRectangles &all, quint32 left) const
{
    if (left == 0) {
        return {};
    }
    return ReaderStep::charged(ReaderStep::Charge::None, "readSubRectangles", subRectangleSize() * left,
                               std::bind_front(&EncodingRRE::drawSubRectangles, this, all, left));
}

/// Draws what lies in the rectangle of some of the last `left` sub-rectangles, charging their reading as it
/// goes. A large one is drawn in bands, and the rest follow it.
ReaderStep EncodingRRE::drawSubRectangles(const SubRectangles &all, quint32 left, ByteReader &input) const
{
    // As many small ones as draw a band at the most.
    constexpr quint32 SUB_RECTANGLES_PER_STEP = 256;
    const qint64 size = subRectangleSize();
    for (quint32 read = 0; read < left;) {
        budget().spendReading(size, size * (all.count - left + read));
        const QRgb colour = pixelFormat().readPixel(input);
        const QRect area = readRectangle(input).translated(all.origin) & all.inside;
        ++read;
        const qint64 pixels = pixels::area(area.size());
        if (pixels > SMALL_SUB_RECTANGLE) {
            return inBands("readSubRectangles", area, fillWith(colour), readSubRectangles(all, left - read));
        }
        budget().spend(pixels);
        if (pixels > 0) {
            listener().onUpdateFillRectangle(area, colour);
        }
        if (read == SUB_RECTANGLES_PER_STEP) {
            return readSubRectangles(all, left - read);
        }
    }
    return {};
}

qint64 EncodingRRE::subRectangleSize() const
{
    return pixelFormat().getPixelDataSize() + SUB_RECTANGLE_HEADER;
}

std::function<void(const QRect &)> EncodingRRE::fillWith(QRgb colour) const
{
    return [this, colour](const QRect &band) { listener().onUpdateFillRectangle(band, colour); };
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
