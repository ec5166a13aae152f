#pragma once

#include <QLineF>
#include <QPen>
#include <QPolygonF>
#include <QRectF>
#include <QString>

#include <memory>
#include <optional>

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

    /// Paints what falls within `area` of the board, to which the painter is clipped. Nothing is stroked
    /// beyond it, so that a shape costs the ink that it leaves there, however far it reaches.
    virtual void draw(QPainter &painter, const QRectF &area) const = 0;
    /// About as much ink as the shape leaves in `area`, in square units.
    virtual double inkWithin(const QRectF &area) const { return areaOf(bounds() & area); }
    /// The colour of opaque ink that the shape leaves on all of `area`, hiding every shape beneath it there;
    /// none where it leaves other ink or none. It may give none where it covers.
    virtual std::optional<QColor> coverOf(const QRectF &area) const
    {
        Q_UNUSED(area);
        return std::nullopt;
    }

protected:
    WBShape(QString modifierName, const QRectF &bounds);

    void setBounds(const QRectF &bounds) { m_bounds = bounds; }

    /// The records do not say how lines end and meet, so all are round.
    static QPen roundPen(const QColor &colour, double width);
    static double areaOf(const QRectF &rectangle) { return rectangle.width() * rectangle.height(); }
    /// The ink of a stroke of that width along the segments, in `area`, or at most the area.
    static double inkOfSegments(const QPolygonF &points, double lineWidth, const QRectF &area);
    static QRectF strokedBounds(const QRectF &pathBounds, double lineWidth);
    /// Beyond this a line of that width leaves no ink in `area`, its smoothed edge included.
    static QRectF reachOf(const QRectF &area, double lineWidth);
    /// The part of the segment that lies in `area`; none when it misses the area.
    static std::optional<QLineF> segmentWithin(const QLineF &segment, const QRectF &area);

private:
    Q_DISABLE_COPY_MOVE(WBShape)

    QString m_modifierName;
    QRectF m_bounds;
};
