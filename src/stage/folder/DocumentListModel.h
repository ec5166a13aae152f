#pragma once

#include "platform/device/Disposal.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

#include <functional>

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

/// Documents in the list's order, put together a part at a time: each part is sorted as it comes and merged
/// with those before it, so that no turn of the event loop sorts the whole of a large folder.
class SortedDocuments
{
public:
    SortedDocuments() = default;
    explicit SortedDocuments(QList<SharedDocument> documents) { add(std::move(documents)); }

    void add(QList<SharedDocument> part);
    qsizetype size() const { return m_documents.size(); }

private:
    friend class DocumentListModel;

    QList<SharedDocument> m_documents;
};

/// The listed documents: private ones first, then by name.
///
/// A change that moves many rows, such as the first listing of a large folder whose documents come scattered
/// over several change lists, is shown a part at a time, a part in each turn of the event loop, so that the
/// window stays live. Meanwhile the rows are those of the folder as it was with the part already made.
class DocumentListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ANONYMOUS

public:
    enum Role { NameRole = Qt::UserRole, IconRole };

    /// Asks for the call in a later turn of the event loop.
    using Defer = std::function<void(std::function<void()>)>;

    /// Each insertion or removal of rows costs the views some microseconds and grows their record of the
    /// turn's changes, which they go through at each further one. This many keep a turn well within a frame,
    /// however many documents the list holds; a run of neighbours counts once.
    static constexpr int MAX_ROW_CHANGES_PER_TURN = 256;

    explicit DocumentListModel(Defer defer);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    const SharedDocument &at(int row) const
    {
        return row < m_documents.size() ? m_documents.at(row)
                                        : m_oldRows.at(m_oldRowsTaken + row - m_documents.size());
    }
    /// Whether the rows show the documents last given.
    bool isSettled() const { return m_oldRowsTaken == m_oldRows.size() && m_comeTaken == m_come.size(); }

    /// Rows that stay are not touched, so the list keeps its place.
    void setDocuments(SortedDocuments sorted);
    /// Takes the listed documents that are gone away, and puts in those that come, as `setDocuments` would.
    void changeDocuments(const QList<SharedDocument> &gone, SortedDocuments sorted);
    /// Takes out every row at once, freed by `disposal`.
    void empty(Disposal &disposal);

private:
    /// Makes all rows old rows again, in the same order, so that no view hears of it.
    void takeRowsBack();
    /// Marks one old row of the document as gone, unless the document has yet to come.
    void markGone(SharedDocument document, QList<bool> &comeIsGone);
    /// Brings the rows as far towards the documents as a turn allows, and the rest in later turns.
    void settleSome();
    /// Takes out the gone old rows that stand together, as one removal.
    void removeGoneRows();
    /// Empties the old rows once the views no longer see any of them, keeping the memory for the next change
    /// unless many rows went.
    void letGoOfTakenRows(QList<SharedDocument> &oldRows);
    /// Puts in the documents that come before the next old row, as one insertion.
    void insertComingRows();

    Defer m_defer;
    /// The rest of a change waits for a later turn.
    bool m_isLaterTurnAsked = false;
    /// The rows that are settled, which the views see first.
    QList<SharedDocument> m_documents;
    /// The old rows not yet reached, which the views see after m_documents, each marked whether it goes.
    QList<SharedDocument> m_oldRows;
    QList<bool> m_isGone;
    qsizetype m_oldRowsTaken = 0;
    /// Of the old rows taken, those that went.
    qsizetype m_goneRowsTaken = 0;
    /// The documents in their order that are to be put in among the old rows.
    QList<SharedDocument> m_come;
    qsizetype m_comeTaken = 0;
    Disposal m_disposal;
};
