#pragma once

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

/// One entry of the shared folder.
struct SharedDocument
{
    QString name;
    /// Empty for a document that the folder's file server serves.
    QString url;
    /// 0 for a public document.
    double priv = 0;
    /// The name in capitals, by which the list goes; the list sets it.
    QString sortName = {};

    bool operator==(const SharedDocument &) const = default;
};

/// The listed documents: private ones first, then by name.
class DocumentListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ANONYMOUS

public:
    enum Role { NameRole = Qt::UserRole, IconRole };

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    const SharedDocument &at(int row) const
    {
        return row < m_documents.size() ? m_documents.at(row)
                                        : m_oldRows.at(m_oldRowsTaken + row - m_documents.size());
    }

    /// Takes the documents in any order. Rows that stay are not touched, so the list keeps its place.
    void setDocuments(QList<SharedDocument> documents);
    /// Takes the listed documents that are gone away, and puts in those that come, as `setDocuments` would.
    void changeDocuments(const QList<SharedDocument> &gone, QList<SharedDocument> come);

private:
    /// Takes the documents in their order.
    void setSortedDocuments(QList<SharedDocument> documents);
    /// Takes out the old rows that the document comes after, or all that are left.
    void removeOldRowsBefore(const SharedDocument *document);

    QList<SharedDocument> m_documents;
    /// While new documents are put in place, the old rows not yet reached, which the views see after
    /// m_documents: each row then costs the same however many others change with it.
    QList<SharedDocument> m_oldRows;
    qsizetype m_oldRowsTaken = 0;
};
