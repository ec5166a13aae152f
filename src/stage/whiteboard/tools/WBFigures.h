#pragma once

#include "stage/whiteboard/tools/WBShape.h"

#include <QPainterPath>

struct ShapeInfo;

/// A shape that is one outline, stroked in its colour and perhaps filled. It keeps only the record's numbers,
/// and makes its path when it is drawn.
class WBFigure : public WBShape
{
public:
    void draw(QPainter &painter, const QRectF &area) const final;
    std::optional<QColor> coverOf(const QRectF &area) const final;
    double inkWithin(const QRectF &area) const final;

protected:
    enum class Outline { Rectangle, Ellipse, Line, Arrow };

    /// An invalid `fill` fills nothing.
    WBFigure(const ShapeInfo &info, Outline outline, double lineWidth, const QColor &fill = {});

private:
    /// On the board, whole.
    QPainterPath path() const;
    /// On the board, as far as it can leave ink in `area`.
    QPainterPath pathWithin(const QRectF &area) const;
    /// The rectangle from the reference point to the end point.
    QRectF spanned() const;

    Outline m_outline;
    QPointF m_origin;
    QPointF m_extent;
    double m_thickness;
    double m_lineWidth;
    QRgb m_colour;
    std::optional<QRgb> m_fill;
};

class WBRectangle final : public WBFigure
{
public:
    explicit WBRectangle(const ShapeInfo &info);
};

/// The ellipse inside the record's rectangle.
class WBCircle final : public WBFigure
{
public:
    explicit WBCircle(const ShapeInfo &info);
};

class WBLine final : public WBFigure
{
public:
    explicit WBLine(const ShapeInfo &info);
};

/// A filled arrow whose head has curved flanks and a notched back.
class WBArrow final : public WBFigure
{
public:
    explicit WBArrow(const ShapeInfo &info);
};
