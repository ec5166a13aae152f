/*
 * Places the pointer by its hot spot and paints it over the frame, in difference mode when its
 * shape holds only fully transparent and opaque white pixels.
 */
#include "screen/vnc/VNCCursor.h"

#include "screen/pixelformats/Pixels.h"

#include <QPainter>

#include <algorithm>

QRect VNCCursor::bounds() const
{
    return m_visible && !usesNativeCursor() ? QRect(m_topLeft, m_cursorShape.size()) : QRect();
}

void VNCCursor::changeShape(QImage image, QPoint hotSpot)
{
    // An all-white shape would vanish on a white page.
    m_isXorMode =
        std::ranges::all_of(pixels::all(image), [](QRgb pixel) { return pixel == 0 || pixel == 0xFFFFFFFF; });
    m_cursorShape = std::move(image);
    m_hotSpot = hotSpot;
}

void VNCCursor::moveTo(QPoint position)
{
    if (!usesNativeCursor()) {
        // A position of (100, 50) with hot spot (3, 4) gives (97, 46).
        m_topLeft = position - m_hotSpot;
    }
}

void VNCCursor::paint(QPainter &painter) const
{
    if (bounds().isEmpty()) {
        return;
    }
    // The composition mode set below must not leak into the caller's later drawing.
    painter.save();
    painter.setCompositionMode(m_isXorMode ? QPainter::CompositionMode_Difference
                                           : QPainter::CompositionMode_SourceOver);
    painter.drawImage(m_topLeft, m_cursorShape);
    painter.restore();
}
