#pragma once

#include <QPointer>
#include <QQuickItem>
#include <QSGRenderNode>

#include <functional>

class QPainter;

/// One tile of an item, painted by the item itself into the window with the software renderer's painter,
/// straight from the item's own pictures: no texture is made, so nothing is copied for it. The renderer
/// repaints the tile only when the item marks the node dirty, or when something over it changes.
///
/// It reads the item's pictures while the scene is drawn, so it serves only where the scene is drawn on the
/// item's own thread, between two turns of its event loop.
class PaintedTileNode : public QSGRenderNode
{
public:
    /// Paints the item's `tile`, in the item's pixels, with a painter that maps them to the window.
    using Paint = std::function<void(QPainter &painter, const QRect &tile)>;

    PaintedTileNode(const QQuickItem &item, const QRect &tile, Paint paint);

    void render(const RenderState *state) override;
    StateFlags changedStates() const override { return {}; }
    RenderingFlags flags() const override { return BoundedRectRendering | OpaqueRendering; }
    QRectF rect() const override { return m_tile; }

private:
    QPointer<const QQuickItem> m_item;
    QRect m_tile;
    Paint m_paint;
};
