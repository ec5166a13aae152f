#pragma once

#include <QAbstractListModel>
#include <QPointF>
#include <QtQml/qqmlregistration.h>

/// Other users' pointers over the movie, a row for each user, with the roles `place` and `shown`.
class MoviePointers : public QAbstractListModel
{
    Q_OBJECT
    QML_ANONYMOUS

public:
    enum Role { PlaceRole = Qt::UserRole, ShownRole };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    /// The place is in fractions of the video's width and height. An x of -1 hides the pointer.
    void move(const QString &userID, QPointF place);

private:
    struct Pointer
    {
        QString userID;
        QPointF place;
    };

    QList<Pointer> m_pointers;
};
