/*
 * Keeps the components in rows and wraps each change in the model's begin and end calls, so that
 * attached views follow. Changes find their row by object address, and a destroyed component
 * removes its own row through the connection made when it was appended.
 */
#include "ui/components/ComponentListModel.h"

#include <algorithm>

int ComponentListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

QVariant ComponentListModel::data(const QModelIndex &index, int role) const
{
    switch (role) {
    case ItemRole:
        return QVariant::fromValue(at(index.row()));
    case LabelRole:
        return labelAt(index.row());
    default:
        return {};
    }
}

QHash<int, QByteArray> ComponentListModel::roleNames() const
{
    return {{ItemRole, "item"}, {LabelRole, "label"}};
}

int ComponentListModel::indexOf(const QObject &component) const
{
    // Compares plain QObject addresses, since a component that reports its destruction is no
    // longer a SkinnedComponent.
    const auto found = std::ranges::find(m_rows, &component, &Row::identity);
    return found != m_rows.end() ? static_cast<int>(found - m_rows.begin()) : -1;
}

void ComponentListModel::append(SkinnedComponent &component, const QString &label)
{
    connect(&component, &QObject::destroyed, this, [this](const QObject *gone) { remove(*gone); });
    beginInsertRows({}, rowCount(), rowCount());
    m_rows.append({&component, &component, label});
    endInsertRows();
}

void ComponentListModel::remove(const QObject &component)
{
    if (const int row = indexOf(component); row >= 0) {
        // Without this, a component that is removed and appended again would be connected twice.
        component.disconnect(this);
        beginRemoveRows({}, row, row);
        m_rows.removeAt(row);
        endRemoveRows();
    }
}

void ComponentListModel::moveToEnd(const QObject &component)
{
    const int row = indexOf(component);
    // The destination counts rows before the move: with three rows, row 0 goes to destination 3
    // and ends at index 2. For the last row Qt refuses the move, so nothing happens.
    if (row >= 0 && beginMoveRows({}, row, row, {}, rowCount())) {
        m_rows.move(row, m_rows.size() - 1);
        endMoveRows();
    }
}

void ComponentListModel::setLabel(const QObject &component, const QString &label)
{
    if (const int row = indexOf(component); row >= 0) {
        m_rows[row].label = label;
        emit dataChanged(index(row), index(row), {LabelRole});
    }
}
