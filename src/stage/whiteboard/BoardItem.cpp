#include "stage/whiteboard/BoardItem.h"

#include "ui/text/ShownText.h"

#include <QPainter>

#include <utility>

namespace {

/// Antialiasing and hairlines reach this far beyond a shape's bounds.
constexpr QMargins SHAPE_FRINGE(2, 2, 2, 2);

} // namespace

void BoardItem::setBoard(Board *board)
{
    if (m_board) {
        m_board->disconnect(this);
    }
    m_board = board;
    if (board) {
        connect(board, &Board::shapeAdded, this, &BoardItem::drawOnTop);
        connect(board, &Board::shapeRemoved, this, &BoardItem::invalidate);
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
        m_staleArea = m_picture.rect();
    }
    redrawStaleArea();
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

void BoardItem::drawOnTop(const WBShape &shape)
{
    if (const QRect area = pixelsOf(shape.bounds()); !area.isEmpty()) {
        QPainter painter(&m_picture);
        painter.setClipRect(area);
        preparePainter(painter);
        shape.draw(painter);
        update(area);
    }
}

void BoardItem::invalidate(const QRectF &boardArea)
{
    if (const QRect area = pixelsOf(boardArea); !area.isEmpty()) {
        m_staleArea |= area;
        update(area);
    }
}

void BoardItem::redrawStaleArea()
{
    const QRect area = std::exchange(m_staleArea, {});
    if (area.isEmpty()) {
        return;
    }
    QPainter painter(&m_picture);
    painter.setClipRect(area);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(area, Qt::transparent);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    preparePainter(painter);
    m_board->draw(painter, boardToItem().inverted().mapRect(QRectF(area + SHAPE_FRINGE)));
}
