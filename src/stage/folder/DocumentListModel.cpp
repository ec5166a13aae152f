/*
 * Keeps a sorted list of documents as rows for a view and turns each change into row removals and
 * insertions. A small change is applied directly to `m_documents`. A larger one is a pass:
 * `takeRowsBack` makes the present rows the old ones, the change is noted in `m_isGone` and
 * `m_come`, and `settleSome` moves everything over to `m_documents`, spread over several turns if
 * need be. During a pass the view sees `m_documents` followed by the old rows not yet taken, so
 * both parts have to stay in the order of `isListedBefore`.
 */
#include "stage/folder/DocumentListModel.h"

#include "common/Tools.h"

#include <algorithm>

namespace {

/// The exact name and the address only break ties, so that the order is the same at every rebuild.
bool isListedBefore(const SharedDocument &first, const SharedDocument &second)
{
    // The greater `priv` goes first.
    const auto key = [](const SharedDocument &document) {
        // The strings are held by reference, so that a comparison copies none; the negated number
        // is a temporary and has to be held by value. `sortName` must be filled in before two
        // documents are compared.
        return std::tuple<double, const QString &, const QString &, const QString &>(
            -document.priv, document.sortName, document.name, document.url);
    };
    return key(first) < key(second);
}

/// Each moves the rows after it, so a change list of more is merged into the rows in one pass.
constexpr qsizetype MAX_SINGLE_ROW_CHANGES = 64;

/// Names them for their order once each, rather than at each of the sort's many comparisons.
void sortAndName(QList<SharedDocument> &documents)
{
    for (SharedDocument &document : documents) {
        document.sortName = document.name.toUpper();
    }
    std::sort(documents.begin(), documents.end(), isListedBefore);
}

} // namespace

void SortedDocuments::add(QList<SharedDocument> part)
{
    // Only the new part is sorted; merging it with the sorted rest takes a single pass.
    sortAndName(part);
    if (m_documents.isEmpty()) {
        m_documents = std::move(part);
        return;
    }
    QList<SharedDocument> merged;
    merged.reserve(m_documents.size() + part.size());
    std::merge(std::make_move_iterator(m_documents.begin()), std::make_move_iterator(m_documents.end()),
               std::make_move_iterator(part.begin()), std::make_move_iterator(part.end()),
               std::back_inserter(merged), isListedBefore);
    m_documents = std::move(merged);
}

int DocumentListModel::rowCount(const QModelIndex &parent) const
{
    // With 3 documents settled and 4 of 10 old rows taken, the view has 3 + 10 - 4 = 9 rows.
    // Coming documents count only once they are inserted.
    return parent.isValid() ? 0 : static_cast<int>(m_documents.size() + m_oldRows.size() - m_oldRowsTaken);
}

QVariant DocumentListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid)) {
        return {};
    }
    const SharedDocument &document = at(index.row());
    switch (role) {
    case NameRole:
        return document.name;
    case IconRole:
        return Tools::getFileTypeIcon(Tools::getFileExtension(document.name, document.url));
    default:
        return {};
    }
}

QHash<int, QByteArray> DocumentListModel::roleNames() const
{
    return {{NameRole, "name"}, {IconRole, "icon"}};
}

DocumentListModel::DocumentListModel(Defer defer)
    : m_defer(std::move(defer))
{
}

void DocumentListModel::empty(Disposal &disposal)
{
    beginResetModel();
    disposal.empty(m_documents);
    disposal.empty(m_oldRows);
    disposal.empty(m_come);
    // The marks and counters belong to the lists just emptied and have to go with them before the
    // reset ends, or `rowCount` would be wrong. A later turn already asked for finds nothing left
    // to settle.
    m_isGone.clear();
    m_oldRowsTaken = 0;
    m_goneRowsTaken = 0;
    m_comeTaken = 0;
    endResetModel();
}

void DocumentListModel::setDocuments(SortedDocuments sorted)
{
    takeRowsBack();
    // Every old row counts as gone until the walk below meets it in the new list. Both lists are
    // sorted, so one pass is enough: old A, C against new A, B keeps A, leaves C gone and lets B
    // come. Documents still waiting from an earlier change are dropped, as the new list replaces
    // them too.
    m_isGone.fill(true);
    m_come.clear();
    m_comeTaken = 0;
    qsizetype row = 0;
    for (SharedDocument &document : sorted.m_documents) {
        while (row < m_oldRows.size() && isListedBefore(m_oldRows.at(row), document)) {
            ++row;
        }
        if (row < m_oldRows.size() && m_oldRows.at(row) == document) {
            m_isGone[row++] = false;
        } else {
            m_come.append(std::move(document));
        }
    }
    settleSome();
}

/// A few rows are taken out and put in one by one, found by halving; many, in passes over the rows, with only
/// those that come sorted.
void DocumentListModel::changeDocuments(const QList<SharedDocument> &gone, SortedDocuments sorted)
{
    QList<SharedDocument> &come = sorted.m_documents;
    // Single rows are changed only when no pass is under way, because the row numbers found here
    // are places in `m_documents` alone.
    if (isSettled() && gone.size() + come.size() <= MAX_SINGLE_ROW_CHANGES) {
        for (SharedDocument document : gone) {
            document.sortName = document.name.toUpper();
            const auto place =
                std::lower_bound(m_documents.cbegin(), m_documents.cend(), document, isListedBefore);
            // A document that is not in the list is passed over.
            if (place != m_documents.cend() && *place == document) {
                const auto row = static_cast<int>(place - m_documents.cbegin());
                beginRemoveRows({}, row, row);
                m_documents.removeAt(row);
                endRemoveRows();
            }
        }
        for (SharedDocument &document : come) {
            // The place is sought anew for each document, since every insertion moves the rows
            // after it.
            const auto row = static_cast<int>(
                std::upper_bound(m_documents.cbegin(), m_documents.cend(), document, isListedBefore)
                - m_documents.cbegin());
            beginInsertRows({}, row, row);
            m_documents.insert(row, std::move(document));
            endInsertRows();
        }
        return;
    }
    takeRowsBack();
    // Documents that an unfinished pass has yet to insert are merged with the new ones; those it
    // has inserted are already back among the old rows.
    QList<SharedDocument> coming;
    coming.reserve(m_come.size() - m_comeTaken + come.size());
    std::merge(std::make_move_iterator(m_come.begin() + m_comeTaken), std::make_move_iterator(m_come.end()),
               std::make_move_iterator(come.begin()), std::make_move_iterator(come.end()),
               std::back_inserter(coming), isListedBefore);
    m_come = std::move(coming);
    m_comeTaken = 0;
    QList<bool> comeIsGone(m_come.size(), false);
    // Marking follows the merge, so that a removal can also cancel a document that has not been
    // inserted yet.
    for (const SharedDocument &document : gone) {
        markGone(document, comeIsGone);
    }
    if (comeIsGone.contains(true)) {
        qsizetype kept = 0;
        for (qsizetype index = 0; index < m_come.size(); ++index) {
            if (!comeIsGone.at(index)) {
                m_come[kept++] = std::move(m_come[index]);
            }
        }
        m_come.resize(kept);
    }
    settleSome();
}

// Afterwards `m_oldRows` holds exactly the rows that the view sees, in the same order, and
// `m_documents` is empty. The row count does not change, so no signal is needed.
void DocumentListModel::takeRowsBack()
{
    // Each list keeps its memory for the next change: a large folder's rows take megabytes, and fresh memory
    // costs as much again as what is put into it.
    if (isSettled()) {
        std::swap(m_oldRows, m_documents);
        m_isGone = QList<bool>(m_oldRows.size(), false);
        m_oldRowsTaken = 0;
        return;
    }
    QList<SharedDocument> rows = std::exchange(m_documents, {});
    QList<bool> isGone(rows.size(), false);
    rows.reserve(rows.size() + m_oldRows.size() - m_oldRowsTaken);
    isGone.reserve(rows.capacity());
    for (; m_oldRowsTaken < m_oldRows.size(); ++m_oldRowsTaken) {
        rows.append(std::move(m_oldRows[m_oldRowsTaken]));
        // A row marked by the earlier change but not yet removed keeps its mark, and is removed by
        // the new pass.
        isGone.append(m_isGone.at(m_oldRowsTaken));
    }
    m_documents = std::exchange(m_oldRows, std::move(rows));
    letGoOfTakenRows(m_documents);
    m_isGone = std::move(isGone);
    m_oldRowsTaken = 0;
}

// Looks among the coming documents first, so that removing and adding an equal document leaves the
// old row untouched. Needs `takeRowsBack` to have run: rows already moved out of `m_oldRows` would
// upset the search by halving.
void DocumentListModel::markGone(SharedDocument document, QList<bool> &comeIsGone)
{
    document.sortName = document.name.toUpper();
    // Of equal documents, the first that is not yet marked.
    const auto firstUnmarked = [&document](const QList<SharedDocument> &documents, const QList<bool> &marks) {
        auto place = std::lower_bound(documents.cbegin(), documents.cend(), document, isListedBefore);
        while (place != documents.cend() && *place == document && marks.at(place - documents.cbegin())) {
            ++place;
        }
        return place != documents.cend() && *place == document ? place - documents.cbegin() : qsizetype{-1};
    };
    if (const qsizetype index = firstUnmarked(m_come, comeIsGone); index >= 0) {
        comeIsGone[index] = true;
    } else if (const qsizetype row = firstUnmarked(m_oldRows, m_isGone); row >= 0) {
        m_isGone[row] = true;
    }
}

void DocumentListModel::settleSome()
{
    m_documents.reserve(m_oldRows.size() + m_come.size());
    // A whole run of removed or inserted rows counts as one change, and a row that stays counts as
    // none. With old rows A and C, C gone and B coming, A is moved over, C is removed at row 1 and
    // B is inserted at row 1.
    for (int changes = 0; !isSettled() && changes < MAX_ROW_CHANGES_PER_TURN;) {
        const bool oldRowsLeft = m_oldRowsTaken < m_oldRows.size();
        if (oldRowsLeft && m_isGone.at(m_oldRowsTaken)) {
            removeGoneRows();
            ++changes;
        } else if (m_comeTaken < m_come.size()
                   && (!oldRowsLeft
                       || isListedBefore(m_come.at(m_comeTaken), m_oldRows.at(m_oldRowsTaken)))) {
            insertComingRows();
            ++changes;
        } else {
            // The row keeps its number while it passes from one list to the other, so the view
            // need not be told.
            m_documents.append(std::move(m_oldRows[m_oldRowsTaken++]));
        }
    }
    if (isSettled()) {
        letGoOfTakenRows(m_oldRows);
        m_isGone.clear();
        m_oldRowsTaken = 0;
        m_come.clear();
        m_comeTaken = 0;
    } else if (!m_isLaterTurnAsked) {
        // One later turn at a time is enough, as it works on whatever the lists hold by then. The
        // flag is cleared before that turn's work, so that it can ask for another.
        m_isLaterTurnAsked = true;
        m_defer([this] {
            m_isLaterTurnAsked = false;
            settleSome();
        });
    }
}

void DocumentListModel::removeGoneRows()
{
    qsizetype end = m_oldRowsTaken;
    while (end < m_oldRows.size() && m_isGone.at(end)) {
        ++end;
    }
    // The settled rows come first, so the next old row's number is the size of `m_documents`. With
    // 3 settled and two gone rows next, rows 3 to 4 are removed. Advancing `m_oldRowsTaken` is
    // what takes them out of `rowCount`, so it happens between the begin and end calls.
    const auto row = static_cast<int>(m_documents.size());
    beginRemoveRows({}, row, row + static_cast<int>(end - m_oldRowsTaken) - 1);
    m_goneRowsTaken += end - m_oldRowsTaken;
    m_oldRowsTaken = end;
    endRemoveRows();
}

void DocumentListModel::letGoOfTakenRows(QList<SharedDocument> &oldRows)
{
    // The rows that stay were moved out and cost nothing to free; the gone ones, all of a cleared folder.
    if (std::exchange(m_goneRowsTaken, 0) >= Disposal::MIN_ITEMS_FREED_APART) {
        m_disposal.empty(oldRows);
    } else {
        oldRows.clear();
    }
}

void DocumentListModel::insertComingRows()
{
    const SharedDocument *oldRow =
        m_oldRowsTaken < m_oldRows.size() ? &m_oldRows.at(m_oldRowsTaken) : nullptr;
    qsizetype end = m_comeTaken;
    // Takes every coming document that belongs before the next old row, or all of them when no old
    // row is left. `settleSome` calls this only when there is at least one, so the range announced
    // below is never empty.
    while (end < m_come.size() && (!oldRow || isListedBefore(m_come.at(end), *oldRow))) {
        ++end;
    }
    const auto row = static_cast<int>(m_documents.size());
    beginInsertRows({}, row, row + static_cast<int>(end - m_comeTaken) - 1);
    for (; m_comeTaken < end; ++m_comeTaken) {
        m_documents.append(std::move(m_come[m_comeTaken]));
    }
    endInsertRows();
}
