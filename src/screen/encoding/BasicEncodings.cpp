#include "screen/encoding/BasicEncodings.h"

#include "platform/ByteReader.h"
#include "screen/pixelformats/Pixels.h"
#include "screen/pixelformats/RFBPixelFormat.h"
#include "screen/rfb/RFBReaderListener.h"
#include "screen/rfb/VNCConst.h"

ReaderStep EncodingRaw::getReader(const QRect &rectangle)
{
    admit(rectangle.size());
    return ReaderStep::last("EncodingRaw", pixelFormat().getPixelsDataSize(rectangle.size()),
                            [this, rectangle](ByteReader &input) {
                                listener().onUpdateRectangle(
                                    rectangle, pixelFormat().readPixels(rectangle.size(), input));
                            });
}

ReaderStep EncodingCopyRect::getReader(const QRect &rectangle)
{
    admit(rectangle.size());
    return ReaderStep::last("EncodingCopyRect", 4, [this, rectangle](ByteReader &input) {
        const int x = input.u16();
        const int y = input.u16();
        listener().onCopyRectangle(rectangle, {x, y});
    });
}

ReaderStep EncodingRRE::getReader(const QRect &rectangle)
{
    admit(rectangle.size());
    const qint64 pixelSize = pixelFormat().getPixelDataSize();
    return {"EncodingRRE", 4 + pixelSize, [this, rectangle, pixelSize](ByteReader &input) {
                const quint32 count = input.u32();
                const QRgb background = pixelFormat().readPixel(input);
                return ReaderStep::last(
                    "readSubRectangles", (pixelSize + 8) * count,
                    std::bind_front(&EncodingRRE::readSubRectangles, this, rectangle, background, count));
            }};
}

void EncodingRRE::readSubRectangles(const QRect &rectangle, QRgb background, quint32 count,
                                    ByteReader &input) const
{
    QImage image(rectangle.size(), QImage::Format_RGB32);
    pixels::fill(image, image.rect(), background);
    for (quint32 i = 0; i < count; ++i) {
        const QRgb colour = pixelFormat().readPixel(input);
        const QRect subRectangle = pixels::clipped(readRectangle(input), image);
        admit(subRectangle.size());
        pixels::fill(image, subRectangle, colour);
    }
    if (!image.isNull()) {
        listener().onUpdateRectangleBitmapData(rectangle.topLeft(), image);
    }
}

ReaderStep EncodingDesktopSize::getReader(const QRect &rectangle)
{
    // A size that the listener is going to refuse costs nothing.
    if (VNCConst::isAcceptableFrame(rectangle.size())) {
        admit(rectangle.size());
    }
    return ReaderStep::last("EncodingDesktopSize", 0, [this, rectangle](ByteReader &) {
        listener().onChangeDesktopSize(rectangle.size());
    });
}
