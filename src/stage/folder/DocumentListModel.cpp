#include "stage/folder/DocumentListModel.h"

#include "common/Tools.h"

#include <algorithm>

namespace {

/// The exact name and the address only break ties, so that the order is the same at every rebuild.
bool isListedBefore(const SharedDocument &first, const SharedDocument &second)
{
    const auto key = [](const SharedDocument &document) {
        return std::tuple(-document.priv, document.name.toUpper(), document.name, document.url);
    };
    return key(first) < key(second);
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
    std::sort(documents.begin(), documents.end(), isListedBefore);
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
