/*
 * Holds a stroke as a line of points and one pen, and estimates its ink segment by segment.
 */
#pragma once

#include "stage/whiteboard/tools/WBShape.h"

#include <QPolygonF>

struct ShapeInfo;

/// A stroke of the pen or of the translucent highlighter.
class WBFreehand final : public WBShape
{
public:
    explicit WBFreehand(const ShapeInfo &info);

    void draw(QPainter &painter, const QRectF &area) const override;
    double inkWithin(const QRectF &area) const override
    {
        // Overlapping segments are counted again, up to the area's own size; fewer than two points
        // give 0.
        return inkOfSegments(m_points, m_pen.widthF(), area);
    }

private:
    void drawOpaque(QPainter &painter, const QRectF &area) const;
    void drawTranslucent(QPainter &painter, const QRectF &area) const;

    QPolygonF m_points;
    QPen m_pen;
    bool m_isHighlighter;
};
