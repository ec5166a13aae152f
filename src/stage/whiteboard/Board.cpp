#include "stage/whiteboard/Board.h"

#include <QPainter>

#include <algorithm>
#include <optional>

namespace {

constexpr QPointF BOARD_NUMBER_POSITION(5, 5);
constexpr QColor BOARD_NUMBER_COLOUR(0xBB, 0xBB, 0xBB);

/// Unlike QRectF::intersects, this holds for the bounds of a level hairline too, which have no height.
bool reachesInto(const QRectF &bounds, const QRectF &area)
{
    return bounds.left() <= area.right() && bounds.right() >= area.left() && bounds.top() <= area.bottom()
           && bounds.bottom() >= area.top();
}

/// Layers of ink beneath which nothing shows: a presenter who has drawn over a place that often has long
/// hidden what lay there first.
constexpr double MAX_INK_DEPTH = 32;
/// In square units: the least that a shape counts for, so that a place holds at most thousands of shapes that
/// leave next to no ink.
constexpr double MIN_SHAPE_INK = 16;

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

void Board::drawPaper(QPainter &painter, const QRectF &area) const
{
    if (m_numberLabel) {
        painter.fillRect(area, m_bgColor);
        m_numberLabel->draw(painter);
    }
}

Board::Shown Board::shownIn(const QRectF &area, Span span) const
{
    const double hidingInk = MAX_INK_DEPTH * area.width() * area.height();
    double ink = 0;
    qsizetype place = span.to;
    auto shape = std::prev(m_shapes.end(), shapeCount() - span.to);
    while (place > span.from && ink < hidingInk) {
        --place;
        --shape;
        if (!reachesInto((*shape)->bounds(), area)) {
            continue;
        }
        if ((*shape)->bounds().contains(area)) {
            if (const std::optional<QColor> cover = (*shape)->coverOf(area)) {
                // All that the shape leaves here, and cheaper than its stroke.
                return {place + 1, cover};
            }
        }
        ink += std::max((*shape)->inkWithin(area), MIN_SHAPE_INK);
    }
    return {place, std::nullopt};
}

qsizetype Board::drawShapes(QPainter &painter, const QRectF &area, Span span, InkBudget &budget) const
{
    qsizetype place = span.from;
    for (auto shape = std::prev(m_shapes.end(), shapeCount() - span.from); place < span.to && budget.left > 0;
         ++place, ++shape) {
        if (reachesInto((*shape)->bounds(), area)) {
            (*shape)->draw(painter, area);
            budget.left -= std::max((*shape)->inkWithin(area), budget.leastPerShape);
        }
    }
    return place;
}
