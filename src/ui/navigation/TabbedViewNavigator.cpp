/*
 * Keeps the selected index valid as tabs come and go. Removals are followed through the model's
 * rowsRemoved, which comes once the row is gone.
 */
#include "ui/navigation/TabbedViewNavigator.h"

using namespace Qt::StringLiterals;

TabbedViewNavigator::TabbedViewNavigator()
    : SkinnedComponent(u"Ui/navigation/TabbedViewNavigatorSkin.qml"_s)
{
    connect(&m_tabs, &ComponentListModel::rowsRemoved, this,
            [this](const QModelIndex &, int row) { keepSelectionAfterRemoval(row); });
}

int TabbedViewNavigator::addTab(SkinnedComponent &content, const QString &label)
{
    m_tabs.append(content, label);
    if (m_selectedIndex < 0) {
        setSelectedIndex(0);
    }
    return indexOf(content);
}

void TabbedViewNavigator::setSelectedIndex(int index)
{
    if (index != m_selectedIndex && index >= 0 && index < length()) {
        m_selectedIndex = index;
        emit selectionChanged();
    }
}

void TabbedViewNavigator::setTabBarVisible(bool visible)
{
    if (visible != m_tabBarVisible) {
        m_tabBarVisible = visible;
        emit tabBarVisibleChanged();
    }
}

void TabbedViewNavigator::keepSelectionAfterRemoval(int row)
{
    if (row > m_selectedIndex) {
        return;
    }
    // With 2 selected of three tabs, removing row 0 or row 2 gives 1; removing the only tab gives
    // -1.
    if (row < m_selectedIndex || m_selectedIndex == length()) {
        --m_selectedIndex;
    }
    // Needed even if the index stays, because another content now stands at it.
    emit selectionChanged();
}
