#pragma once

#include <QAbstractListModel>
#include <QPointF>
#include <QtQml/qqmlregistration.h>

/// The laser pointers that show on a whiteboard, one row each, with their `position` in board units.
class LaserPointers : public QAbstractListModel
{
    Q_OBJECT
    QML_ANONYMOUS

public:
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
