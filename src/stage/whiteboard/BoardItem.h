#pragma once

#include "stage/whiteboard/Board.h"

#include <QImage>
#include <QPointer>
#include <QQuickPaintedItem>

/// Shows a board stretched over the item, drawn at the item's own resolution.
///
/// It keeps the picture that it has drawn. A new shape is painted on top of that, and a removed one costs
/// only the shapes around it, so that a full board is no slower than an empty one.
class BoardItem : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Board *board READ board WRITE setBoard NOTIFY boardChanged)

public:
    using QQuickPaintedItem::QQuickPaintedItem;

    Board *board() const { return m_board; }
    void setBoard(Board *board);

    /// Who drew the shape at a point of the item; empty where there is none.
    Q_INVOKABLE QString hintAt(QPointF position) const;

    void paint(QPainter *painter) override;

signals:
    void boardChanged();

private:
    QTransform boardToItem() const;
    QRect pixelsOf(const QRectF &boardArea) const;
    void preparePainter(QPainter &painter) const;
    void drawOnTop(const WBShape &shape);
    void invalidate(const QRectF &boardArea);
    void redrawStaleArea();

    QPointer<Board> m_board;
    /// Null while everything has to be drawn.
    QImage m_picture;
    QRect m_staleArea;
};
