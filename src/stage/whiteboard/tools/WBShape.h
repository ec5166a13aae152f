#pragma once

#include <QPen>
#include <QRectF>
#include <QString>

#include <memory>

class QPainter;

/// Something drawn on a board, in board units.
class WBShape
{
public:
    /// Null for a record that describes nothing drawable.
    static std::unique_ptr<WBShape> fromRecord(const QString &record);

    virtual ~WBShape() = default;

    /// Who drew or last changed the shape.
    const QString &modifierName() const { return m_modifierName; }
    /// Holds all that `draw` paints.
    const QRectF &bounds() const { return m_bounds; }

    virtual void draw(QPainter &painter) const = 0;

protected:
    WBShape(QString modifierName, const QRectF &bounds);

    /// The records do not say how lines end and meet, so all are round.
    static QPen roundPen(const QColor &colour, double width);
    static QRectF strokedBounds(const QRectF &pathBounds, double lineWidth);

private:
    Q_DISABLE_COPY_MOVE(WBShape)

    QString m_modifierName;
    QRectF m_bounds;
};
