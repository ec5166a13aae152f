#include "stage/whiteboard/tools/WBFreehand.h"

#include "stage/whiteboard/tools/ShapeInfo.h"

#include <QPainter>

#include <algorithm>

namespace {

constexpr double HIGHLIGHTER_OPACITY = 0.45;
/// The time to fill a path grows with the square of its crossings: a scribble drawn in one piece takes
/// seconds.
constexpr qsizetype SEGMENTS_PER_PIECE = 4;

} // namespace

WBFreehand::WBFreehand(const ShapeInfo &info)
    : WBShape(info.modifierName,
              strokedBounds(info.points.boundingRect(), info.thickness).translated(info.origin))
    , m_points(info.points.translated(info.origin))
    , m_pen(roundPen(info.color, info.thickness))
    , m_isHighlighter(info.type == ShapeInfo::Type::Highlighter)
{
}

void WBFreehand::draw(QPainter &painter) const
{
    if (m_isHighlighter) {
        drawTranslucent(painter);
    } else {
        drawOpaque(painter);
    }
}

void WBFreehand::drawOpaque(QPainter &painter) const
{
    painter.setPen(m_pen);
    for (qsizetype first = 0; first + 1 < m_points.size(); first += SEGMENTS_PER_PIECE) {
        const qsizetype count = std::min(SEGMENTS_PER_PIECE + 1, m_points.size() - first);
        painter.drawPolyline(&m_points[first], static_cast<int>(count));
    }
}

/// By way of a layer, so that the stroke is no darker where its pieces meet or cross.
void WBFreehand::drawTranslucent(QPainter &painter) const
{
    const QRect area =
        (painter.transform().mapRect(bounds()).toAlignedRect() + QMargins(1, 1, 1, 1)) & painter.viewport();
    if (area.isEmpty()) {
        return;
    }
    QImage layer(area.size(), QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    QPainter layerPainter(&layer);
    layerPainter.setRenderHints(painter.renderHints());
    layerPainter.setTransform(painter.transform() * QTransform::fromTranslate(-area.x(), -area.y()));
    drawOpaque(layerPainter);
    layerPainter.end();

    painter.save();
    painter.resetTransform();
    painter.setOpacity(HIGHLIGHTER_OPACITY);
    painter.drawImage(area.topLeft(), layer);
    painter.restore();
}
