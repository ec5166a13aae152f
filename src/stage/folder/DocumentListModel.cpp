#include "stage/folder/DocumentListModel.h"

#include "common/Tools.h"

#include <algorithm>

namespace {

/// The exact name and the address only break ties, so that the order is the same at every rebuild.
bool isListedBefore(const SharedDocument &first, const SharedDocument &second)
{
    // The greater `priv` goes first.
    const auto key = [](const SharedDocument &document) {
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

int DocumentListModel::rowCount(const QModelIndex &parent) const
{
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

void DocumentListModel::setDocuments(QList<SharedDocument> documents)
{
    sortAndName(documents);
    setSortedDocuments(std::move(documents));
}

/// A few rows are taken out and put in one by one, found by halving; many, in one pass over the rows that
/// stay, with only those that come sorted.
void DocumentListModel::changeDocuments(const QList<SharedDocument> &gone, QList<SharedDocument> come)
{
    sortAndName(come);
    if (gone.size() + come.size() <= MAX_SINGLE_ROW_CHANGES) {
        for (SharedDocument document : gone) {
            document.sortName = document.name.toUpper();
            const auto place =
                std::lower_bound(m_documents.cbegin(), m_documents.cend(), document, isListedBefore);
            if (place != m_documents.cend() && *place == document) {
                const auto row = static_cast<int>(place - m_documents.cbegin());
                beginRemoveRows({}, row, row);
                m_documents.removeAt(row);
                endRemoveRows();
            }
        }
        for (SharedDocument &document : come) {
            const auto row = static_cast<int>(
                std::upper_bound(m_documents.cbegin(), m_documents.cend(), document, isListedBefore)
                - m_documents.cbegin());
            beginInsertRows({}, row, row);
            m_documents.insert(row, std::move(document));
            endInsertRows();
        }
        return;
    }
    QList<bool> isGone(m_documents.size(), false);
    for (SharedDocument document : gone) {
        document.sortName = document.name.toUpper();
        auto place = std::lower_bound(m_documents.cbegin(), m_documents.cend(), document, isListedBefore);
        while (place != m_documents.cend() && *place == document && isGone[place - m_documents.cbegin()]) {
            ++place;
        }
        if (place != m_documents.cend() && *place == document) {
            isGone[place - m_documents.cbegin()] = true;
        }
    }
    QList<SharedDocument> staying;
    staying.reserve(m_documents.size());
    for (qsizetype row = 0; row < m_documents.size(); ++row) {
        if (!isGone[row]) {
            staying.append(m_documents.at(row));
        }
    }
    QList<SharedDocument> documents;
    documents.reserve(staying.size() + come.size());
    std::merge(staying.begin(), staying.end(), come.begin(), come.end(), std::back_inserter(documents),
               isListedBefore);
    setSortedDocuments(std::move(documents));
}

void DocumentListModel::setSortedDocuments(QList<SharedDocument> documents)
{
    m_oldRows = std::exchange(m_documents, {});
    m_documents.reserve(documents.size());
    for (SharedDocument &document : documents) {
        removeOldRowsBefore(&document);
        if (m_oldRowsTaken < m_oldRows.size() && m_oldRows.at(m_oldRowsTaken) == document) {
            m_documents.append(std::move(m_oldRows[m_oldRowsTaken++]));
        } else {
            const auto row = static_cast<int>(m_documents.size());
            beginInsertRows({}, row, row);
            m_documents.append(std::move(document));
            endInsertRows();
        }
    }
    removeOldRowsBefore(nullptr);
    m_oldRows.clear();
    m_oldRowsTaken = 0;
}

void DocumentListModel::removeOldRowsBefore(const SharedDocument *document)
{
    qsizetype end = m_oldRowsTaken;
    while (end < m_oldRows.size() && (!document || isListedBefore(m_oldRows.at(end), *document))) {
        ++end;
    }
    if (end > m_oldRowsTaken) {
        const auto row = static_cast<int>(m_documents.size());
        beginRemoveRows({}, row, row + static_cast<int>(end - m_oldRowsTaken) - 1);
        m_oldRowsTaken = end;
        endRemoveRows();
    }
}
