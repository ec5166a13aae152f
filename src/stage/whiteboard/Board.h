#pragma once

#include "stage/whiteboard/tools/WBLabel.h"
#include "stage/whiteboard/tools/WBShape.h"

#include <QHash>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <list>
#include <optional>

/// One numbered sheet of a whiteboard: a stack of named shapes.
class Board : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A viewer builds its boards")

public:
    /// What lies under the shapes of a board that is not transparent.
    struct Paper
    {
        QColor colour;
        double numberFontSize = 0;
    };

    Board(int number, QSizeF baseSize, const std::optional<Paper> &paper);

    int myNb() const { return m_myNb; }
    /// In board units.
    QSizeF baseSize() const { return m_baseSize; }

    bool contains(const QString &name) const { return m_shapesByName.contains(name); }
    /// Puts the shape on top, in place of any of that name.
    void addShape(const QString &name, std::unique_ptr<WBShape> shape);
    void removeShape(const QString &name);
    /// The topmost shape whose bounds hold the point.
    const WBShape *shapeAt(QPointF point) const;

    qsizetype shapeCount() const { return static_cast<qsizetype>(m_shapes.size()); }
    void drawPaper(QPainter &painter, const QRectF &area) const;

    /// Of the shapes counted from the bottom.
    struct Span
    {
        qsizetype from = 0;
        /// The first beyond the span.
        qsizetype to = 0;
    };
    /// Where the shapes of the span that show in `area` begin, and the colour that covers the area beneath
    /// them, if one does. Beneath a shape that covers the area, or beneath as much ink as would cover it many
    /// times over, nothing shows.
    struct Shown
    {
        qsizetype lowest = 0;
        std::optional<QColor> cover;
    };
    Shown shownIn(const QRectF &area, Span span) const;

    /// What a drawing may still spend, in square units of ink.
    struct InkBudget
    {
        double left = 0;
        /// What a shape costs at least: stroking takes some microseconds however little ink it leaves.
        double leastPerShape = 0;
    };
    /// Draws the shapes of the span that reach into `area`, from the bottom up, until the budget is spent,
    /// and gives the first of them still to draw.
    qsizetype drawShapes(QPainter &painter, const QRectF &area, Span span, InkBudget &budget) const;

signals:
    void shapeAdded(const WBShape &shape);
    void shapeRemoved(const QRectF &bounds);

private:
    using Stack = std::list<std::unique_ptr<WBShape>>;

    int m_myNb;
    QSizeF m_baseSize;
    QColor m_bgColor;
    std::optional<WBLabel> m_numberLabel;
    /// From the bottom up.
    Stack m_shapes;
    QHash<QString, Stack::iterator> m_shapesByName;
};
