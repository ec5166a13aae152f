#pragma once

#include "ui/components/ComponentListModel.h"

/// Tabs over contents that it does not own. A content's skin is made when its tab is first selected and
/// is kept while other tabs are shown.
class TabbedViewNavigator : public SkinnedComponent
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Components are made in C++.")
    Q_PROPERTY(ComponentListModel *tabs READ tabs CONSTANT)
    Q_PROPERTY(int selectedIndex READ selectedIndex WRITE setSelectedIndex NOTIFY selectionChanged)
    Q_PROPERTY(SkinnedComponent *selectedContent READ selectedContent NOTIFY selectionChanged)
    Q_PROPERTY(bool tabBarVisible READ isTabBarVisible WRITE setTabBarVisible NOTIFY tabBarVisibleChanged)

public:
    TabbedViewNavigator();

    /// Appends a tab and returns its index. The first tab is selected.
    int addTab(SkinnedComponent &content, const QString &label);
    void removeTab(const SkinnedComponent &content) { m_tabs.remove(content); }
    void setLabel(const SkinnedComponent &content, const QString &label) { m_tabs.setLabel(content, label); }

    ComponentListModel *tabs() { return &m_tabs; }
    int length() const { return m_tabs.rowCount(); }
    int indexOf(const SkinnedComponent &content) const { return m_tabs.indexOf(content); }

    /// -1 while there is no tab.
    int selectedIndex() const { return m_selectedIndex; }
    /// An index that names no tab is ignored.
    void setSelectedIndex(int index);
    SkinnedComponent *selectedContent() const { return m_tabs.at(m_selectedIndex); }

    /// Without its bar, only code selects a tab.
    bool isTabBarVisible() const { return m_tabBarVisible; }
    void setTabBarVisible(bool visible);

signals:
    void selectionChanged();
    void tabBarVisibleChanged();

private:
    void keepSelectionAfterRemoval(int row);

    ComponentListModel m_tabs{this};
    int m_selectedIndex = -1;
    bool m_tabBarVisible = true;
};
