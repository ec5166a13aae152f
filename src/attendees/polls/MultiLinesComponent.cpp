/*
 * Holds the lines in a vector and presents them to the view as a flat list model. Lines are
 * appended at the end, removed at an index or swapped with the one above, each time between the
 * model's begin and end calls, so that the view and the vector agree. Which buttons a line shows
 * depends on its place and on the count, so every such change ends in refreshButtons.
 */
#include "attendees/polls/MultiLinesComponent.h"

#include "ui/popups/Notices.h"

using namespace Qt::StringLiterals;

namespace {

enum LineRole { CellRole = Qt::UserRole, ShowsAddRole, ShowsRemoveRole, ShowsUpRole };

} // namespace

MultiLinesComponent::MultiLinesComponent(Notices &notices, Options options, std::function<Cell()> makeCell)
    : m_notices(notices)
    , m_options(std::move(options))
    , m_makeCell(std::move(makeCell))
{
}

int MultiLinesComponent::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : numLines();
}

QVariant MultiLinesComponent::data(const QModelIndex &index, int role) const
{
    if (!index.isValid()) {
        return {};
    }
    const Line &line = m_lines.at(index.row());
    const bool isLast = index.row() == numLines() - 1;
    switch (role) {
    case CellRole:
        return QVariant::fromValue(line.cell.get());
    case ShowsAddRole:
        // Add and remove belong to the last line. With limits 2 and 8, the last of eight lines
        // shows no add button, and the last of two shows no remove button.
        return line.editable && isLast && numLines() < m_options.maxLines;
    case ShowsRemoveRole:
        return line.editable && isLast && numLines() > m_options.minLines;
    case ShowsUpRole:
        return line.editable && m_options.allowReorder && index.row() > 0;
    default:
        return {};
    }
}

QHash<int, QByteArray> MultiLinesComponent::roleNames() const
{
    return {{CellRole, "cell"},
            {ShowsAddRole, "showsAdd"},
            {ShowsRemoveRole, "showsRemove"},
            {ShowsUpRole, "showsUp"}};
}

void MultiLinesComponent::addInitialLines()
{
    for (int count = 0; count < m_options.initialLines; ++count) {
        addLine();
    }
}

void MultiLinesComponent::addLine(Cell cell)
{
    beginInsertRows({}, numLines(), numLines());
    m_lines.push_back({std::move(cell), m_editable});
    endInsertRows();
    refreshButtons();
}

void MultiLinesComponent::removeLineById(int index)
{
    if (index < 0 || index >= numLines()) {
        return;
    }
    beginRemoveRows({}, index, index);
    // The cell is kept until the function returns, so that the object outlives endRemoveRows and
    // the view has given up the row before it dies.
    const Cell removed = std::move(m_lines.at(index).cell);
    m_lines.erase(m_lines.begin() + index);
    endRemoveRows();
    refreshButtons();
}

void MultiLinesComponent::removeAllLinesAfter(int index)
{
    for (int last = numLines() - 1; last >= index; --last) {
        removeLineById(last);
    }
}

void MultiLinesComponent::requestRemoval(int index)
{
    if (!m_options.askBeforeDelete) {
        removeLineById(index);
        return;
    }
    // The notice may be confirmed after the editor is gone, hence the guarded pointer.
    const auto remove = [editor = QPointer(this), index] {
        if (editor) {
            editor->removeLineById(index);
        }
    };
    m_notices.showNotice({.name = u"removeLine"_s,
                          .title = u"Remove Line"_s,
                          .message = u"Please confirm deletion."_s,
                          .functionButton1 = KTAdvancedButton{u"OK"_s, remove}});
}

void MultiLinesComponent::moveUp(int index)
{
    if (index > 0 && index < numLines() && beginMoveRows({}, index, index, {}, index - 1)) {
        std::swap(m_lines.at(index), m_lines.at(index - 1));
        endMoveRows();
        refreshButtons();
    }
}

void MultiLinesComponent::refreshButtons()
{
    // An empty list has no first or last index to report.
    if (!m_lines.empty()) {
        emit dataChanged(index(0), index(numLines() - 1), {ShowsAddRole, ShowsRemoveRole, ShowsUpRole});
    }
}
