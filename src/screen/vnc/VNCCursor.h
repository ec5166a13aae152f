#pragma once

#include <QImage>

class QPainter;

/// The presenter's pointer. Nothing shows until the first shape has arrived.
class VNCCursor
{
public:
    const QImage &shape() const { return m_cursorShape; }
    QPoint hotSpot() const { return m_hotSpot; }
    /// The shape inverts what lies under it.
    bool isXorMode() const { return m_isXorMode; }
    /// Where the cursor shows, in frame pixels; empty while it is hidden.
    QRect bounds() const;

    /// The image stays where it is: the new hot spot takes effect with the next move.
    void changeShape(QImage image, QPoint hotSpot);
    void moveTo(QPoint position);
    void setVisible(bool visible) { m_visible = visible; }

    void paint(QPainter &painter) const;

private:
    QImage m_cursorShape;
    QPoint m_hotSpot;
    QPoint m_topLeft;
    bool m_isXorMode = false;
    bool m_visible = true;
};
