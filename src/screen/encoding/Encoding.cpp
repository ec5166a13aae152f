#include "screen/encoding/Encoding.h"

#include "platform/ByteReader.h"
#include "screen/pixelformats/RFBPixelFormat.h"
#include "screen/rfb/MessageBudget.h"
#include "screen/rfb/RFBReaderListener.h"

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
    if (inside.isEmpty()) {
        input.skip(format.getPixelsDataSize(rectangle.size()));
        return;
    }
    listener().onUpdateRectangle(inside, format.readCorner(rectangle.size(), inside.size(), input));
}
