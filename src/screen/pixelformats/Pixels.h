#pragma once

#include "platform/device/Disposal.h"

#include <QImage>

#include <bit>
#include <span>

/// Direct access to images of 32 bits a pixel.
namespace pixels {

constexpr QRgb OPAQUE_ALPHA = 0xFF000000;

inline QRgb *row(QImage &image, int y)
{
    return reinterpret_cast<QRgb *>(image.scanLine(y));
}

inline const QRgb *row(const QImage &image, int y)
{
    return reinterpret_cast<const QRgb *>(image.constScanLine(y));
}

inline qint64 area(QSize size)
{
    return qint64{size.width()} * size.height();
}

inline std::span<QRgb> all(QImage &image)
{
    return {reinterpret_cast<QRgb *>(image.bits()), static_cast<size_t>(area(image.size()))};
}

inline std::span<const QRgb> all(const QImage &image)
{
    return {reinterpret_cast<const QRgb *>(image.constBits()), static_cast<size_t>(area(image.size()))};
}

/// Moves the value of a channel whose largest value is `max` to the top of a byte.
constexpr int topAligned(uint value, uint max)
{
    return static_cast<int>(value << (8 - std::bit_width(max)));
}

/// Repeats a top-aligned value's high bits in its empty low bits, so that the largest value becomes 255.
constexpr int widen(int value, uint max)
{
    return value | value >> std::bit_width(max);
}

/// An image of `size`, null for an empty size. Throws `std::bad_alloc` when there is no memory for it,
/// where Qt would give a null image.
QImage make(QSize size, QImage::Format format);

/// Freeing an image of four full-HD frames takes some milliseconds, as long as making it; one of the largest
/// frame, some 20.
constexpr qint64 SMALLEST_AREA_FREED_APART = qint64{4} * 1920 * 1080;

/// Leaves the image null, and frees a large one on the disposal's thread, a small one at once.
void letGo(QImage &image, Disposal &disposal);

/// The part of `rectangle` that lies in `image`; null when there is none.
QRect clipped(const QRect &rectangle, const QImage &image);

/// Fills the part of `rectangle` that lies in `image`, ignoring the colour's alpha.
void fill(QImage &image, const QRect &rectangle, QRgb colour);

} // namespace pixels
