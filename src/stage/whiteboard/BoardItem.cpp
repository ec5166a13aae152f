#include "stage/whiteboard/BoardItem.h"

#include "ui/text/ShownText.h"

#include <QPainter>

#include <utility>

namespace {

/// Antialiasing and hairlines reach this far beyond a shape's bounds.
constexpr QMargins SHAPE_FRINGE(2, 2, 2, 2);
/// Pixels of ink stroked in one frame: some 4 to 10 ms on one core, since a wide pen strokes at 8 to 20 ns a
/// pixel. A board of 2000 x 1500 pixels under a few layers of ink takes some frames.
constexpr double INK_PER_FRAME = 512 * 1024;
/// What a shape drawn costs at least, as pixels of ink: stroking a small one takes some 10 to 20 µs.
constexpr double INK_PER_SHAPE = 1024;
/// In pixels. Each shape is cut to each tile that it reaches, and a tile's depth of ink is counted on its
/// own.
constexpr int TILE_SIDE = 256;
/// What a tile costs beyond its shapes' ink, as pixels of ink.
constexpr double INK_PER_TILE = TILE_SIDE * TILE_SIDE;

} // namespace

void BoardItem::setBoard(Board *board)
{
    if (m_board) {
        m_board->disconnect(this);
    }
    m_board = board;
    if (board) {
        connect(board, &Board::shapeAdded, this, &BoardItem::putOnTop);
        connect(board, &Board::shapeRemoved, this, &BoardItem::redraw);
    }
    m_picture = {};
    update();
    emit boardChanged();
}

QString BoardItem::hintAt(QPointF position) const
{
    const WBShape *shape = m_board ? m_board->shapeAt(boardToItem().inverted().map(position)) : nullptr;
    return shape ? shown::isolated(shown::plainText(shape->modifierName(), shown::LABEL_LENGTH)) : QString();
}

void BoardItem::paint(QPainter *painter)
{
    if (!m_board) {
        return;
    }
    if (m_picture.size() != size().toSize()) {
        m_picture = QImage(size().toSize(), QImage::Format_ARGB32_Premultiplied);
        redrawAll();
    }
    bool isDone = m_redrawing.isDue() ? drawSome(m_redrawing, true) : drawSome(m_onTop, false);
    if (isDone && m_nextOnTop.isDue()) {
        m_onTop = std::exchange(m_nextOnTop, {});
        isDone = false;
    }
    if (!isDone) {
        // This may run on the thread that renders, and the next frame is asked for on the item's own.
        QMetaObject::invokeMethod(this, qOverload<>(&QQuickItem::update), Qt::QueuedConnection);
    }
    painter->drawImage(0, 0, m_picture);
}

QTransform BoardItem::boardToItem() const
{
    const QSizeF base = m_board->baseSize();
    return QTransform::fromScale(m_picture.width() / base.width(), m_picture.height() / base.height());
}

QRect BoardItem::pixelsOf(const QRectF &boardArea) const
{
    return (boardToItem().mapRect(boardArea).toAlignedRect() + SHAPE_FRINGE) & m_picture.rect();
}

void BoardItem::preparePainter(QPainter &painter) const
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setTransform(boardToItem());
}

/// A redrawing that is due draws the new shape where it reaches into its area, and must begin again to draw
/// it elsewhere. A drawing on top that has begun has drawn some tiles without it, so it waits for the next.
void BoardItem::putOnTop(const WBShape &shape)
{
    const QRect area = pixelsOf(shape.bounds());
    if (area.isEmpty()) {
        return;
    }
    const qsizetype top = m_board->shapeCount();
    if (m_redrawing.isDue()) {
        m_redrawing = {.area = m_redrawing.area | area};
    } else if (Drawing &drawing = m_onTop.hasBegun() ? m_nextOnTop : m_onTop; drawing.isDue()) {
        drawing.area |= area;
        drawing.to = top;
    } else {
        drawing = {.area = area, .from = top - 1, .to = top};
    }
    update(area);
}

/// What was put on top is drawn again with the rest, since the shape that went may have been among it.
void BoardItem::redraw(const QRectF &boardArea)
{
    if (const QRect area = pixelsOf(boardArea); !area.isEmpty()) {
        m_redrawing = {.area = m_redrawing.area | area | std::exchange(m_onTop, {}).area
                               | std::exchange(m_nextOnTop, {}).area};
        update(area);
    }
}

void BoardItem::redrawAll()
{
    m_onTop = {};
    m_nextOnTop = {};
    m_redrawing = {.area = m_picture.rect()};
}

bool BoardItem::drawSome(Drawing &drawing, bool isRedrawing)
{
    if (!drawing.isDue()) {
        return true;
    }
    QPainter painter(&m_picture);
    preparePainter(painter);
    const double pixelsPerUnit = painter.transform().m11() * painter.transform().m22();
    Board::InkBudget budget{INK_PER_FRAME / pixelsPerUnit, INK_PER_SHAPE / pixelsPerUnit};
    // The tiles lie on one grid for all drawings, so that a pixel is drawn alike whatever the area.
    const QPoint first(drawing.area.left() / TILE_SIDE, drawing.area.top() / TILE_SIDE);
    const int columns = drawing.area.right() / TILE_SIDE - first.x() + 1;
    const int tiles = columns * (drawing.area.bottom() / TILE_SIDE - first.y() + 1);
    while (drawing.nextTile < tiles && budget.left > 0) {
        const QPoint cell = first + QPoint(drawing.nextTile % columns, drawing.nextTile / columns);
        const QRect tile(cell * TILE_SIDE, QSize(TILE_SIDE, TILE_SIDE));
        const QRect drawn = tile & drawing.area;
        const QRectF boardTile = boardToItem().inverted().mapRect(QRectF(tile + SHAPE_FRINGE));
        painter.setClipRect(boardToItem().inverted().mapRect(QRectF(drawn)));
        const qsizetype to = drawing.to.value_or(m_board->shapeCount());
        if (!drawing.nextInTile) {
            drawing.nextInTile = beginTile(painter, drawn, boardTile, {drawing.from, to}, isRedrawing);
            budget.left -= INK_PER_TILE / pixelsPerUnit;
        }
        drawing.nextInTile = m_board->drawShapes(painter, boardTile, {*drawing.nextInTile, to}, budget);
        if (*drawing.nextInTile < to) {
            return false;
        }
        drawing.nextInTile.reset();
        ++drawing.nextTile;
    }
    if (drawing.nextTile < tiles) {
        return false;
    }
    drawing = {};
    return true;
}

/// Gives the first shape to draw in the tile, above what covers it.
qsizetype BoardItem::beginTile(QPainter &painter, const QRect &drawn, const QRectF &boardTile,
                               Board::Span span, bool isRedrawing) const
{
    if (isRedrawing) {
        painter.save();
        painter.resetTransform();
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(drawn, Qt::transparent);
        painter.restore();
        m_board->drawPaper(painter, boardTile);
    }
    const Board::Shown shown = m_board->shownIn(boardTile, span);
    if (shown.cover) {
        painter.fillRect(boardTile, *shown.cover);
    }
    return shown.lowest;
}
