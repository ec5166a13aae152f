/*
 * Holds one row for each user, in the order in which they first pointed. Rows are never removed,
 * since hiding only changes the place, so a user's row number stays the same.
 */
#include "media/MoviePointers.h"

namespace {

// Only presenters point, and no room has nearly as many.
constexpr int MAX_MOVIE_POINTERS = 100;

} // namespace

int MoviePointers::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_pointers.size());
}

QVariant MoviePointers::data(const QModelIndex &index, int role) const
{
    const QPointF place = m_pointers.value(index.row()).place;
    switch (role) {
    case PlaceRole:
        return place;
    case ShownRole:
        return place.x() != -1;
    default:
        return {};
    }
}

QHash<int, QByteArray> MoviePointers::roleNames() const
{
    return {{PlaceRole, "place"}, {ShownRole, "shown"}};
}

void MoviePointers::move(const QString &userID, QPointF place)
{
    const auto known = std::ranges::find(m_pointers, userID, &Pointer::userID);
    // For an unknown user find returns the end, which makes this the number of the next free row.
    const auto row = static_cast<int>(known - m_pointers.begin());
    if (row < rowCount()) {
        known->place = place;
        // No roles are named, so views read both again; a new place can change `shown` too.
        emit dataChanged(index(row), index(row));
    } else if (row < MAX_MOVIE_POINTERS) {
        beginInsertRows({}, row, row);
        m_pointers.append({userID, place});
        endInsertRows();
    }
}
