#pragma once

#include "ui/components/SkinnedComponent.h"

#include <QAbstractListModel>

/// An ordered list of components that it does not own, with the roles `item` and `label`.
/// A component that is destroyed leaves the list.
class ComponentListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ANONYMOUS

public:
    enum Role { ItemRole = Qt::UserRole, LabelRole };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    /// Null outside the list.
    SkinnedComponent *at(int row) const { return m_rows.value(row).component; }
    QString labelAt(int row) const { return m_rows.value(row).label; }
    int indexOf(const QObject &component) const;

    void append(SkinnedComponent &component, const QString &label = {});
    /// These do nothing for a component that is not in the list.
    void remove(const QObject &component);
    void moveToEnd(const QObject &component);
    void setLabel(const QObject &component, const QString &label);

private:
    struct Row
    {
        SkinnedComponent *component = nullptr;
        /// The same object, as it can still be compared while it is being destroyed.
        const QObject *identity = nullptr;
        QString label;
    };

    QList<Row> m_rows;
};
