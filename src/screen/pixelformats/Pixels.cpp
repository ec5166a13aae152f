/*
 * Makes, releases, clips and fills images, and settles here what happens with empty sizes and
 * rectangles.
 */
#include "screen/pixelformats/Pixels.h"

#include <algorithm>
#include <new>

namespace pixels {

QImage make(QSize size, QImage::Format format)
{
    QImage image(size, format);
    if (image.isNull() && !size.isEmpty()) {
        throw std::bad_alloc();
    }
    return image;
}

void letGo(QImage &image, Disposal &disposal)
{
    if (area(image.size()) >= SMALLEST_AREA_FREED_APART) {
        disposal.free(image);
    } else {
        image = {};
    }
}

QRect clipped(const QRect &rectangle, const QImage &image)
{
    // Emptiness is tested first, because Qt's intersection normalises a rectangle of negative
    // width or height and could give it an area.
    return rectangle.isEmpty() ? QRect() : rectangle & image.rect();
}

void fill(QImage &image, const QRect &rectangle, QRgb colour)
{
    const QRect inside = clipped(rectangle, image);
    // A null clip has top 0 and bottom -1, so nothing is filled.
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        std::fill_n(row(image, y) + inside.left(), inside.width(), colour | OPAQUE_ALPHA);
    }
}

} // namespace pixels
