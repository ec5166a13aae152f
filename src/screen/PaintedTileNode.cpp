#include "screen/PaintedTileNode.h"

#include <QPainter>
#include <QQuickWindow>
#include <QSGRendererInterface>

#include <utility>

PaintedTileNode::PaintedTileNode(const QQuickItem &item, const QRect &tile, Paint paint)
    : m_item(&item)
    , m_tile(tile)
    , m_paint(std::move(paint))
{
}

void PaintedTileNode::render(const RenderState *state)
{
    QQuickWindow *window = m_item ? m_item->window() : nullptr;
    if (!window) {
        return;
    }
    auto *painter = static_cast<QPainter *>(
        window->rendererInterface()->getResource(window, QSGRendererInterface::PainterResource));
    if (!painter) {
        return;
    }
    // The clip is in the window's pixels, so it goes before the transform; it keeps a scrolled tile within
    // its view.
    if (const QRegion *clip = state->clipRegion(); clip && !clip->isEmpty()) {
        painter->setClipRegion(*clip, Qt::IntersectClip);
    }
    painter->setTransform(matrix()->toTransform());
    painter->setOpacity(inheritedOpacity());
    m_paint(*painter, m_tile);
}
