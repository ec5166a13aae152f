#include "screen/encoding/Encoding.h"

#include "platform/ByteReader.h"
#include "screen/rfb/DrawingBudget.h"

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

void Encoding::admit(QSize size) const
{
    if (!size.isEmpty() && !VNCConst::isAcceptableFrame(size)) {
        throw std::runtime_error("The rectangle is larger than any frame");
    }
    m_context.budget.spend(size);
}
