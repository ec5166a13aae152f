#pragma once

#include "stage/whiteboard/tools/WBShape.h"

#include <QPainterPath>
#include <QPen>

struct ShapeInfo;

/// A shape that is one path, stroked in its colour and perhaps filled.
class WBFigure : public WBShape
{
public:
    void draw(QPainter &painter) const final;

protected:
    /// `path` is relative to the reference point. An invalid `fill` fills nothing.
    WBFigure(const ShapeInfo &info, const QPainterPath &path, double lineWidth, const QColor &fill = {});

private:
    QPainterPath m_path;
    QPen m_pen;
    QBrush m_brush;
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
