#include "stage/whiteboard/tools/WBFigures.h"

#include "stage/whiteboard/tools/ShapeInfo.h"

#include <QPainter>

namespace {

// An arrow's head, in thicknesses of its shaft.
constexpr double ARROW_HEAD_WIDTH = 3.5;
constexpr double ARROW_HEAD_LENGTH = 3;
// Where the head's back edges aim and where its flanks are bent, in head lengths ahead of its base.
constexpr double ARROW_SHAFT_POSITION = 0.48;
constexpr double ARROW_EDGE_CONTROL_POSITION = 0.6;
/// How far aside the flanks are bent, in half head widths.
constexpr double ARROW_EDGE_CONTROL_SIZE = 0.5;

QRectF spannedBy(const ShapeInfo &info)
{
    return QRectF(QPointF(), info.extent).normalized();
}

QPainterPath rectanglePath(const ShapeInfo &info)
{
    QPainterPath path;
    path.addRect(spannedBy(info));
    return path;
}

QPainterPath ellipsePath(const ShapeInfo &info)
{
    QPainterPath path;
    path.addEllipse(spannedBy(info));
    return path;
}

QPainterPath linePath(const ShapeInfo &info)
{
    QPainterPath path(QPointF(0, 0));
    path.lineTo(info.extent);
    return path;
}

QPainterPath arrowPath(const ShapeInfo &info)
{
    const QLineF axis(QPointF(), info.extent);
    if (axis.isNull()) {
        return {};
    }
    // The arrow is laid out along the x axis and then turned.
    const double headLength = ARROW_HEAD_LENGTH * info.thickness;
    const double base = axis.length() - headLength;
    const QPointF start(0, info.thickness / 2);
    const QPointF corner(base, ARROW_HEAD_WIDTH * info.thickness / 2);
    const QPointF neck(base + ARROW_SHAFT_POSITION * headLength * (1 - 1 / ARROW_HEAD_WIDTH), start.y());
    const QPointF control(base + ARROW_EDGE_CONTROL_POSITION * headLength,
                          ARROW_EDGE_CONTROL_SIZE * corner.y());
    const auto mirrored = [](QPointF point) { return QPointF(point.x(), -point.y()); };

    QPainterPath path(start);
    path.lineTo(neck);
    path.lineTo(corner);
    path.quadTo(control, {axis.length(), 0});
    path.quadTo(mirrored(control), mirrored(corner));
    path.lineTo(mirrored(neck));
    path.lineTo(mirrored(start));
    path.closeSubpath();
    return QTransform().rotate(-axis.angle()).map(path);
}

} // namespace

WBFigure::WBFigure(const ShapeInfo &info, const QPainterPath &path, double lineWidth, const QColor &fill)
    : WBShape(info.modifierName, strokedBounds(path.controlPointRect(), lineWidth).translated(info.origin))
    , m_path(path.translated(info.origin))
    , m_pen(roundPen(info.color, lineWidth))
    , m_brush(fill.isValid() ? QBrush(fill) : QBrush())
{
}

void WBFigure::draw(QPainter &painter) const
{
    painter.setPen(m_pen);
    painter.setBrush(m_brush);
    painter.drawPath(m_path);
}

WBRectangle::WBRectangle(const ShapeInfo &info)
    : WBFigure(info, rectanglePath(info), info.thickness, info.bgColor)
{
}

WBCircle::WBCircle(const ShapeInfo &info)
    : WBFigure(info, ellipsePath(info), info.thickness, info.bgColor)
{
}

WBLine::WBLine(const ShapeInfo &info)
    : WBFigure(info, linePath(info), info.thickness)
{
}

WBArrow::WBArrow(const ShapeInfo &info)
    : WBFigure(info, arrowPath(info), info.thickness / 2, info.color)
{
}
