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

void WBFreehand::draw(QPainter &painter, const QRectF &area) const
{
    if (m_isHighlighter) {
        drawTranslucent(painter, area);
    } else {
        drawOpaque(painter, area);
    }
}

/// A piece that reaches beyond the area is drawn segment by segment, each cut to the area: with round ends
/// and joins the stroke is the same.
void WBFreehand::drawOpaque(QPainter &painter, const QRectF &area) const
{
    painter.setPen(m_pen);
    const QRectF reach = reachOf(area, m_pen.widthF());
    for (qsizetype first = 0; first + 1 < m_points.size(); first += SEGMENTS_PER_PIECE) {
        const qsizetype count = std::min(SEGMENTS_PER_PIECE + 1, m_points.size() - first);
        const QPolygonF piece(QList(m_points.begin() + first, m_points.begin() + first + count));
        if (reach.contains(piece.boundingRect())) {
            painter.drawPolyline(piece);
            continue;
        }
        for (qsizetype i = 1; i < piece.size(); ++i) {
            if (const std::optional<QLineF> inside = segmentWithin({piece[i - 1], piece[i]}, reach)) {
                painter.drawLine(*inside);
            }
        }
    }
}

/// By way of a layer, so that the stroke is no darker where its pieces meet or cross.
void WBFreehand::drawTranslucent(QPainter &painter, const QRectF &area) const
{
    const QRect pixels = (painter.transform().mapRect(bounds() & area).toAlignedRect() + QMargins(1, 1, 1, 1))
                         & painter.viewport();
    if (pixels.isEmpty()) {
        return;
    }
    QImage layer(pixels.size(), QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    QPainter layerPainter(&layer);
    layerPainter.setRenderHints(painter.renderHints());
    layerPainter.setTransform(painter.transform() * QTransform::fromTranslate(-pixels.x(), -pixels.y()));
    drawOpaque(layerPainter, area);
    layerPainter.end();

    painter.save();
    painter.resetTransform();
    painter.setOpacity(HIGHLIGHTER_OPACITY);
    painter.drawImage(pixels.topLeft(), layer);
    painter.restore();
}
