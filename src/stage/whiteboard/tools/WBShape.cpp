#include "stage/whiteboard/tools/WBShape.h"

#include "stage/whiteboard/tools/ShapeInfo.h"
#include "stage/whiteboard/tools/WBFigures.h"
#include "stage/whiteboard/tools/WBFreehand.h"
#include "stage/whiteboard/tools/WBText.h"

#include <algorithm>

namespace {

/// In board units: a smoothed edge is a pixel wide, and no screen shows a board at less than half a pixel a
/// unit.
constexpr double SMOOTHED_EDGE = 2;

} // namespace

std::unique_ptr<WBShape> WBShape::fromRecord(const QString &record)
{
    const std::optional<ShapeInfo> info = ShapeInfo::parse(record);
    if (!info) {
        return nullptr;
    }
    switch (info->type) {
    case ShapeInfo::Type::Rectangle:
        return std::make_unique<WBRectangle>(*info);
    case ShapeInfo::Type::Circle:
        return std::make_unique<WBCircle>(*info);
    case ShapeInfo::Type::Line:
        return std::make_unique<WBLine>(*info);
    case ShapeInfo::Type::Arrow:
        return std::make_unique<WBArrow>(*info);
    case ShapeInfo::Type::Text:
        return std::make_unique<WBText>(*info);
    case ShapeInfo::Type::Freehand:
    case ShapeInfo::Type::Highlighter:
        return std::make_unique<WBFreehand>(*info);
    }
    return nullptr;
}

WBShape::WBShape(QString modifierName, const QRectF &bounds)
    : m_modifierName(std::move(modifierName))
    , m_bounds(bounds)
{
}

QPen WBShape::roundPen(const QColor &colour, double width)
{
    return {colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin};
}

QRectF WBShape::reachOf(const QRectF &area, double lineWidth)
{
    return area + QMarginsF(1, 1, 1, 1) * (lineWidth / 2 + SMOOTHED_EDGE);
}

QRectF WBShape::strokedBounds(const QRectF &pathBounds, double lineWidth)
{
    return pathBounds + QMarginsF(1, 1, 1, 1) * (lineWidth / 2);
}

/// Cuts the segment's parameter range at each side of the area that it crosses.
std::optional<QLineF> WBShape::segmentWithin(const QLineF &segment, const QRectF &area)
{
    double enters = 0;
    double leaves = 1;
    // Keeps the part on the inner side of one edge, `room` away along an axis on which the segment moves by
    // `towards`.
    const auto keepInside = [&](double towards, double room) {
        if (towards == 0) {
            return room >= 0;
        }
        if (towards < 0) {
            enters = std::max(enters, room / towards);
        } else {
            leaves = std::min(leaves, room / towards);
        }
        return enters <= leaves;
    };
    const QPointF start = segment.p1();
    const QPointF move = segment.p2() - start;
    if (keepInside(-move.x(), start.x() - area.left()) && keepInside(move.x(), area.right() - start.x())
        && keepInside(-move.y(), start.y() - area.top()) && keepInside(move.y(), area.bottom() - start.y())) {
        return QLineF(segment.pointAt(enters), segment.pointAt(leaves));
    }
    return std::nullopt;
}

double WBShape::inkOfSegments(const QPolygonF &points, double lineWidth, const QRectF &area)
{
    const QRectF reach = reachOf(area, lineWidth);
    const double most = areaOf(area);
    double ink = 0;
    for (qsizetype i = 1; i < points.size() && ink < most; ++i) {
        if (const std::optional<QLineF> inside = segmentWithin({points[i - 1], points[i]}, reach)) {
            ink += (inside->length() + lineWidth) * lineWidth;
        }
    }
    return std::min(ink, most);
}
