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
    return parent.isValid() ? 0 : static_cast<int>(m_documents.size());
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
    int row = 0;
    for (const SharedDocument &document : std::as_const(documents)) {
        while (row < rowCount() && isListedBefore(at(row), document)) {
            removeDocument(row);
        }
        if (row == rowCount() || at(row) != document) {
            beginInsertRows({}, row, row);
            m_documents.insert(row, document);
            endInsertRows();
        }
        ++row;
    }
    while (row < rowCount()) {
        removeDocument(rowCount() - 1);
    }
}

void DocumentListModel::removeDocument(int row)
{
    beginRemoveRows({}, row, row);
    m_documents.removeAt(row);
    endRemoveRows();
}
