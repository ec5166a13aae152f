/*
 * Gives the decoders their shared ways to read a rectangle, charge for it and draw it, all through
 * the context's budget and listener.
 */
#include "screen/encoding/Encoding.h"

#include "platform/ByteReader.h"
#include "screen/pixelformats/Pixels.h"
#include "screen/pixelformats/RFBPixelFormat.h"
#include "screen/rfb/MessageBudget.h"
#include "screen/rfb/RFBReaderListener.h"

#include <algorithm>

Encoding::Encoding(const Context &context)
    : m_context(context)
{
}

QRect Encoding::readRectangle(ByteReader &input)
{
    const int x = input.u16();
    const int y = input.u16();
    const int width = input.u16();
    const int height = input.u16();
    return {x, y, width, height};
}

QRect Encoding::admit(const QRect &rectangle) const
{
    return m_context.budget.admit(rectangle);
}

void Encoding::drawInside(const QRect &rectangle, const QRect &inside, const RFBPixelFormat &format,
                          ByteReader &input) const
{
    // Nothing is drawn, but the bytes must still be consumed, or the next read would start inside
    // this rectangle's pixels.
    if (inside.isEmpty()) {
        input.skip(format.getPixelsDataSize(rectangle.size()));
        return;
    }
    listener().onUpdateRectangle(inside, format.readCorner(rectangle.size(), inside.size(), input));
}

ReaderStep Encoding::inBands(const char *name, const QRect &area, std::function<void(const QRect &)> draw,
                             ReaderStep next, bool bottomUp) const
{
    if (area.isEmpty()) {
        return next;
    }
    // At least one row, however wide the area, so that each band makes progress. The division is
    // safe from a zero width because empty areas have returned above.
    const int rows =
        static_cast<int>(std::clamp<qint64>(MessageBudget::BAND_PIXELS / area.width(), 1, area.height()));
    // With 100 rows a band, rows 0 to 249 are drawn as 0-99, 100-199, 200-249, or bottom up as
    // 150-249, 50-149, 0-49. An empty rest ends the chain and gives way to `next`.
    const int restTop = bottomUp ? area.top() : area.top() + rows;
    const QRect band(area.left(), bottomUp ? area.bottom() + 1 - rows : area.top(), area.width(), rows);
    const QRect rest(area.left(), restTop, area.width(), area.height() - rows);
    return ReaderStep::charged(
        ReaderStep::Charge::None, name, 0,
        [this, name, band, rest, draw = std::move(draw), next = std::move(next), bottomUp](ByteReader &) {
            budget().spend(pixels::area(band.size()));
            draw(band);
            return inBands(name, rest, draw, next, bottomUp);
        });
}
