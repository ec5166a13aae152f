#pragma once

#include "stage/whiteboard/tools/WBShape.h"

#include <QPolygonF>

struct ShapeInfo;

/// A stroke of the pen or of the translucent highlighter.
class WBFreehand final : public WBShape
{
public:
    explicit WBFreehand(const ShapeInfo &info);

    void draw(QPainter &painter) const override;

private:
    void drawOpaque(QPainter &painter) const;
    void drawTranslucent(QPainter &painter) const;

    QPolygonF m_points;
    QPen m_pen;
    bool m_isHighlighter;
};
