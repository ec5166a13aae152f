#pragma once

#include <QColor>
#include <QRectF>
#include <QString>

class QPainter;

/// Plain text on a board. It takes the room that it needs, and the same room in board units at every scale.
class WBLabel
{
public:
    WBLabel(QString text, QPointF topLeft, double fontSize, const QColor &colour);

    QRectF bounds() const;
    void draw(QPainter &painter) const;

private:
    QString m_text;
    QPointF m_topLeft;
    QColor m_colour;
    /// From the font's pixels to board units.
    double m_scale;
};
