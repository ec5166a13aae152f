#include "stage/whiteboard/tools/WBShape.h"

#include "stage/whiteboard/tools/ShapeInfo.h"
#include "stage/whiteboard/tools/WBFigures.h"
#include "stage/whiteboard/tools/WBFreehand.h"
#include "stage/whiteboard/tools/WBText.h"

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

QRectF WBShape::strokedBounds(const QRectF &pathBounds, double lineWidth)
{
    return pathBounds + QMarginsF(1, 1, 1, 1) * (lineWidth / 2);
}
