#pragma once

#include <QColor>
#include <QPolygonF>
#include <QString>

#include <optional>

/// One shape as a slot of a whiteboard object holds it. All measures are in board units.
struct ShapeInfo
{
    enum class Type { Rectangle, Circle, Line, Arrow, Text, Freehand, Highlighter };

    /// Reads `modifierName~&type~&x~&y~&w~&h~&thickness~&color~&bgColor[~&text or points]`. Gives nothing for
    /// an unknown type, or when a number that the type needs is missing or absurd.
    static std::optional<ShapeInfo> parse(const QString &record);

    QString modifierName;
    Type type = Type::Line;
    /// The reference point on the board.
    QPointF origin;
    /// The end point, from the reference point.
    QPointF extent;
    double thickness = 0;
    QColor color;
    /// Invalid for no fill.
    QColor bgColor;
    QString text;
    /// A stroke's points from the reference point, which is the first of them.
    QPolygonF points;
};
