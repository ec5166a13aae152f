#pragma once

#include <QAbstractListModel>
#include <QPointF>
#include <QtQml/qqmlregistration.h>

/// The presenters' pointers that show over a tool, one row each, with their `position` in that tool's units.
class PointerListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ANONYMOUS

public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void show(const QString &id, QPointF position);
    void hide(const QString &id);
    void clear();

private:
    struct Pointer
    {
        QString id;
        QPointF position;
    };

    /// The number of rows when there is no such pointer.
    int rowOf(const QString &id) const;

    QList<Pointer> m_pointers;
};
