/*
 * Keeps one row per pointer id in the order of first showing, and tells attached views of each
 * insertion, move and removal. Showing a known id only updates its position.
 */
#include "ui/components/PointerListModel.h"

#include <algorithm>

namespace {

constexpr int POINTER_POSITION_ROLE = Qt::UserRole;
/// More than a room has presenters. Beyond it the oldest pointer makes way.
constexpr int MAX_SHOWN_POINTERS = 64;

} // namespace

int PointerListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_pointers.size());
}

QVariant PointerListModel::data(const QModelIndex &index, int role) const
{
    return index.isValid() && role == POINTER_POSITION_ROLE ? m_pointers[index.row()].position : QVariant();
}

QHash<int, QByteArray> PointerListModel::roleNames() const
{
    return {{POINTER_POSITION_ROLE, "position"}};
}

void PointerListModel::show(const QString &id, QPointF position)
{
    // A row equal to the row count means that the id is not in the list.
    if (const int row = rowOf(id); row < rowCount()) {
        m_pointers[row].position = position;
        emit dataChanged(index(row), index(row), {POINTER_POSITION_ROLE});
        return;
    }
    // The first row was inserted earliest, even if its pointer has moved since. A 65th id thus
    // removes row 0 and takes row 63.
    if (rowCount() == MAX_SHOWN_POINTERS) {
        hide(m_pointers.first().id);
    }
    beginInsertRows({}, rowCount(), rowCount());
    m_pointers.append({id, position});
    endInsertRows();
}

void PointerListModel::hide(const QString &id)
{
    if (const int row = rowOf(id); row < rowCount()) {
        beginRemoveRows({}, row, row);
        m_pointers.removeAt(row);
        endRemoveRows();
    }
}

void PointerListModel::clear()
{
    // Removing from the end leaves the other rows' numbers unchanged.
    while (!m_pointers.isEmpty()) {
        hide(m_pointers.last().id);
    }
}

int PointerListModel::rowOf(const QString &id) const
{
    return static_cast<int>(std::ranges::find(m_pointers, id, &Pointer::id) - m_pointers.begin());
}
