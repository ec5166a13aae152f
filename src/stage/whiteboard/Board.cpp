#include "stage/whiteboard/Board.h"

#include <QPainter>

#include <algorithm>

namespace {

constexpr QPointF BOARD_NUMBER_POSITION(5, 5);
constexpr QColor BOARD_NUMBER_COLOUR(0xBB, 0xBB, 0xBB);

/// Unlike QRectF::intersects, this holds for the bounds of a level hairline too, which have no height.
bool reachesInto(const QRectF &bounds, const QRectF &area)
{
    return bounds.left() <= area.right() && bounds.right() >= area.left() && bounds.top() <= area.bottom()
           && bounds.bottom() >= area.top();
}

} // namespace

Board::Board(int number, QSizeF baseSize, const std::optional<Paper> &paper)
    : m_myNb(number)
    , m_baseSize(baseSize)
{
    if (paper) {
        m_bgColor = paper->colour;
        m_numberLabel.emplace(QString::number(number), BOARD_NUMBER_POSITION, paper->numberFontSize,
                              BOARD_NUMBER_COLOUR);
    }
}

void Board::addShape(const QString &name, std::unique_ptr<WBShape> shape)
{
    removeShape(name);
    m_shapesByName.insert(name, m_shapes.insert(m_shapes.end(), std::move(shape)));
    emit shapeAdded(*m_shapes.back());
}

void Board::removeShape(const QString &name)
{
    if (!contains(name)) {
        return;
    }
    const Stack::iterator place = m_shapesByName.take(name);
    const QRectF bounds = (*place)->bounds();
    m_shapes.erase(place);
    emit shapeRemoved(bounds);
}

const WBShape *Board::shapeAt(QPointF point) const
{
    const auto found = std::find_if(m_shapes.rbegin(), m_shapes.rend(),
                                    [point](const auto &shape) { return shape->bounds().contains(point); });
    return found == m_shapes.rend() ? nullptr : found->get();
}

void Board::draw(QPainter &painter, const QRectF &area) const
{
    if (m_numberLabel) {
        painter.fillRect(area, m_bgColor);
        m_numberLabel->draw(painter);
    }
    for (const std::unique_ptr<WBShape> &shape : m_shapes) {
        if (reachesInto(shape->bounds(), area)) {
            shape->draw(painter);
        }
    }
}
