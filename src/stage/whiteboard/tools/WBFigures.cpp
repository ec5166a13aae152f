/*
 * Draws rectangles, ellipses, lines and arrows from a few stored numbers, and answers questions
 * about their paint. The subclasses only choose the outline, the pen's width and the fill;
 * WBFigure does the rest. For a given area, draw strokes the part of the path that matters there,
 * coverOf tells whether one colour is sure to fill the area, and inkWithin estimates the paint
 * that lands in it. Drawing and most estimates rely on the bounds that the constructor takes from
 * the path.
 */
#include "stage/whiteboard/tools/WBFigures.h"

#include "stage/whiteboard/tools/ShapeInfo.h"

#include <QPainter>

#include <algorithm>
#include <array>
#include <optional>

namespace {

// An arrow's head, in thicknesses of its shaft.
constexpr double ARROW_HEAD_WIDTH = 3.5;
constexpr double ARROW_HEAD_LENGTH = 3;
// Where the head's back edges aim and where its flanks are bent, in head lengths ahead of its base.
constexpr double ARROW_SHAFT_POSITION = 0.48;
constexpr double ARROW_EDGE_CONTROL_POSITION = 0.6;
/// How far aside the flanks are bent, in half head widths.
constexpr double ARROW_EDGE_CONTROL_SIZE = 0.5;

// The nearest point is the projection onto the segment, clamped to its ends. From (0, 0) to (10,
// 0), the point (13, 4) projects to 1.3, is clamped to 1 and lies 5 away. A segment of no length
// counts as its first point, which avoids a division by zero.
double distanceToSegment(QPointF point, const QLineF &segment)
{
    const QPointF d = segment.p2() - segment.p1();
    const double squaredLength = QPointF::dotProduct(d, d);
    const double along =
        squaredLength == 0
            ? 0
            : std::clamp(QPointF::dotProduct(point - segment.p1(), d) / squaredLength, 0.0, 1.0);
    return QLineF(point, segment.pointAt(along)).length();
}

std::array<QPointF, 4> cornersOf(const QRectF &area)
{
    return {area.topLeft(), area.topRight(), area.bottomLeft(), area.bottomRight()};
}

QPainterPath arrowPath(QPointF extent, double thickness)
{
    const QLineF axis(QPointF(), extent);
    // Without an extent there is no direction to turn the arrow to.
    if (axis.isNull()) {
        return {};
    }
    // The arrow is laid out along the x axis and then turned.
    const double headLength = ARROW_HEAD_LENGTH * thickness;
    // For a length of 100 and a thickness of 10 the head is 30 long and its base lies at 70, with
    // the corner at (70, 17.5) and the control point at (88, 8.75). The base is negative for an
    // arrow shorter than its head.
    const double base = axis.length() - headLength;
    const QPointF start(0, thickness / 2);
    const QPointF corner(base, ARROW_HEAD_WIDTH * thickness / 2);
    // The back edge runs from the corner towards the axis and stops where it meets the shaft's
    // side. It has then covered 1 - 1 / 3.5 of its way, which puts the neck of the same arrow at
    // about (80.3, 5).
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
    // QLineF measures angles counter-clockwise on a y axis that points down, while rotate turns
    // clockwise there, hence the minus sign.
    return QTransform().rotate(-axis.angle()).map(path);
}

} // namespace

WBFigure::WBFigure(const ShapeInfo &info, Outline outline, double lineWidth, const QColor &fill)
    : WBShape(info.modifierName, {})
    , m_outline(outline)
    , m_origin(info.origin)
    , m_extent(info.extent)
    , m_thickness(info.thickness)
    , m_lineWidth(lineWidth)
    , m_colour(info.color.rgb())
    , m_fill(fill.isValid() ? std::optional(fill.rgb()) : std::nullopt)
{
    // This waits until the members are set, since path() reads them. The rectangle of the control
    // points may be larger than the curves need, but it always holds them.
    setBounds(strokedBounds(path().controlPointRect(), lineWidth));
}

void WBFigure::draw(QPainter &painter, const QRectF &area) const
{
    painter.setPen(roundPen(QColor(m_colour), m_lineWidth));
    painter.setBrush(m_fill ? QBrush(QColor(*m_fill)) : QBrush());
    painter.drawPath(pathWithin(area));
}

std::optional<QColor> WBFigure::coverOf(const QRectF &area) const
{
    const auto nearLine = [this](QPointF corner) {
        return distanceToSegment(corner, QLineF(m_origin, m_origin + m_extent)) <= m_lineWidth / 2;
    };
    if (m_outline == Outline::Rectangle && m_fill) {
        // Inside the band of the outline.
        const QRectF filled = spanned().normalized() - QMarginsF(1, 1, 1, 1) * (m_lineWidth / 2);
        return filled.contains(area) ? std::optional(QColor(*m_fill)) : std::nullopt;
    }
    // A stroke of one segment with round ends is convex, so it holds the area when it holds its corners.
    if (m_outline == Outline::Line && std::ranges::all_of(cornersOf(area), nearLine)) {
        return QColor(m_colour);
    }
    // Ellipses, arrows and unfilled rectangles end here even where their ink does fill the area,
    // so no colour does not prove a gap.
    return std::nullopt;
}

double WBFigure::inkWithin(const QRectF &area) const
{
    const QRectF span = spanned().normalized();
    switch (m_outline) {
    case Outline::Rectangle:
    case Outline::Ellipse:
        if (m_fill) {
            return areaOf(bounds() & area);
        }
        // The ellipse's outline is no longer than the rectangle's.
        return std::min(areaOf(bounds() & area),
                        inkOfSegments({span.topLeft(), span.topRight(), span.bottomRight(), span.bottomLeft(),
                                       span.topLeft()},
                                      m_lineWidth, area));
    case Outline::Line:
        return inkOfSegments({m_origin, m_origin + m_extent}, m_lineWidth, area);
    case Outline::Arrow:
        return areaOf(bounds() & area);
    }
    // No enumerator gets here, but the path past the switch still has to return a value.
    return areaOf(bounds() & area);
}

// Width or height is negative when the end point lies left of or above the reference point, so
// callers normalise it first. An origin of (50, 40) and an extent of (-30, 10) span x from 20 to
// 50 after that.
QRectF WBFigure::spanned() const
{
    return {m_origin, m_origin + m_extent};
}

QPainterPath WBFigure::path() const
{
    QPainterPath path;
    switch (m_outline) {
    case Outline::Rectangle:
        path.addRect(spanned().normalized());
        break;
    case Outline::Ellipse:
        path.addEllipse(spanned().normalized());
        break;
    case Outline::Line:
        path.moveTo(m_origin);
        path.lineTo(m_origin + m_extent);
        break;
    case Outline::Arrow:
        path = arrowPath(m_extent, m_thickness).translated(m_origin);
        break;
    }
    return path;
}

QPainterPath WBFigure::pathWithin(const QRectF &area) const
{
    const QRectF reach = reachOf(area, m_lineWidth);
    if (reach.contains(bounds())) {
        return path();
    }
    // A line is cut as a segment because intersected() works on filled areas, and a line has none.
    // One that misses the reach gives an empty path.
    if (m_outline == Outline::Line) {
        QPainterPath part;
        if (const std::optional<QLineF> inside =
                segmentWithin(QLineF(m_origin, m_origin + m_extent), reach)) {
            part.moveTo(inside->p1());
            part.lineTo(inside->p2());
        }
        return part;
    }
    // The cut runs beyond the reach of the pen, so its own edges leave no ink in the area.
    QPainterPath cut;
    cut.addRect(reach);
    return path().intersected(cut);
}

WBRectangle::WBRectangle(const ShapeInfo &info)
    : WBFigure(info, Outline::Rectangle, info.thickness, info.bgColor)
{
}

WBCircle::WBCircle(const ShapeInfo &info)
    : WBFigure(info, Outline::Ellipse, info.thickness, info.bgColor)
{
}

WBLine::WBLine(const ShapeInfo &info)
    : WBFigure(info, Outline::Line, info.thickness)
{
}

// The pen goes around the filled path and widens it by a quarter of the thickness on each side: a
// thickness of 10 gives a pen of 5 and a shaft 15 wide.
WBArrow::WBArrow(const ShapeInfo &info)
    : WBFigure(info, Outline::Arrow, info.thickness / 2, info.color)
{
}
