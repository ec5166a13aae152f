#pragma once

#include <QImage>

class QPainter;

/// The presenter's pointer. Nothing shows until the first shape has arrived, and that stands in the frame's
/// top left corner until a position does.
class VNCCursor
{
public:
    const QImage &shape() const { return m_cursorShape; }
    QPoint hotSpot() const { return m_hotSpot; }
    /// The shape inverts what lies under it.
    bool isXorMode() const { return m_isXorMode; }
    /// The shape is to be the device's own pointer, and is not drawn.
    bool usesNativeCursor() const { return m_wantsNativeCursor && !m_isXorMode && !m_cursorShape.isNull(); }
    /// Where the cursor is drawn, in frame pixels; empty while it is not.
    QRect bounds() const;

    /// The image stays where it is: the new hot spot takes effect with the next move.
    void changeShape(QImage image, QPoint hotSpot);
    void moveTo(QPoint position);
    void setVisible(bool visible) { m_visible = visible; }
    void setCursorMode(bool useRemoteCursor, bool isControlling)
    {
        m_wantsNativeCursor = useRemoteCursor && isControlling;
    }

    void paint(QPainter &painter) const;

private:
    QImage m_cursorShape;
    QPoint m_hotSpot;
    QPoint m_topLeft;
    bool m_isXorMode = false;
    bool m_visible = true;
    bool m_wantsNativeCursor = false;
};
