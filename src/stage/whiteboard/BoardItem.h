#pragma once

#include "stage/whiteboard/Board.h"

#include <QImage>
#include <QPointer>
#include <QQuickPaintedItem>

/// Shows a board stretched over the item, drawn at the item's own resolution.
///
/// It keeps the picture that it has drawn. New shapes are painted on top of that, and a removed one costs
/// only the shapes around it, so that a full board is no slower than an empty one. Drawing waits for the
/// frame, skips what lies under a shape that covers it, and spends at most a frame's share of ink, however
/// many shapes a tile holds: the rest is drawn in the frames after.
class BoardItem : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Board *board READ board WRITE setBoard NOTIFY boardChanged)

public:
    using QQuickPaintedItem::QQuickPaintedItem;

    Board *board() const { return m_board; }
    void setBoard(Board *board);

    /// Whether some of the board is still to be drawn in the frames to come.
    bool isDrawingDue() const
    {
        return m_board
               && (m_redrawing.isDue() || m_onTop.isDue() || m_nextOnTop.isDue() || m_picture.isNull());
    }

    /// Who drew the shape at a point of the item; empty where there is none.
    Q_INVOKABLE QString hintAt(QPointF position) const;

    void paint(QPainter *painter) override;

signals:
    void boardChanged();

private:
    /// Pixels of the picture still to draw, tile by tile, from a shape up.
    struct Drawing
    {
        QRect area;
        /// The lowest shape to draw, counted from the bottom.
        qsizetype from = 0;
        /// The first shape beyond those to draw; none for all up to the top.
        std::optional<qsizetype> to = {};
        /// Of the area's tiles, row by row.
        int nextTile = 0;
        /// The next shape to draw in a tile that a frame has left half drawn.
        std::optional<qsizetype> nextInTile = {};

        bool isDue() const { return !area.isEmpty(); }
        bool hasBegun() const { return nextTile > 0 || nextInTile; }
    };

    QTransform boardToItem() const;
    QRect pixelsOf(const QRectF &boardArea) const;
    void preparePainter(QPainter &painter) const;
    void putOnTop(const WBShape &shape);
    void redraw(const QRectF &boardArea);
    void redrawAll();
    /// Gives whether the drawing is done.
    bool drawSome(Drawing &drawing, bool isRedrawing);
    qsizetype beginTile(QPainter &painter, const QRect &drawn, const QRectF &boardTile, Board::Span span,
                        bool isRedrawing) const;

    QPointer<Board> m_board;
    /// Null while everything has to be drawn.
    QImage m_picture;
    /// What changed below the top of the board.
    Drawing m_redrawing;
    /// The shapes put on top since, where no redrawing is due.
    Drawing m_onTop;
    /// Those put on top after that drawing began, which keeps to its own tiles and shapes.
    Drawing m_nextOnTop;
};
