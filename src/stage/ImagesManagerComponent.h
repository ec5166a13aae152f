#pragma once

#include "media/MoviePlayerComponent.h"
#include "screen/LiveImageComponent.h"
#include "stage/cobrowser/CobrowserComponent.h"
#include "stage/curtain/Curtain.h"
#include "stage/notes/NotesComponent.h"
#include "stage/slides/SlideShowComponent.h"
#include "stage/whiteboard/WhiteBoardComponent.h"
#include "ui/components/NavigatorManagerComponent.h"
#include "ui/navigation/TabbedViewNavigator.h"

#include <QPointer>

/// The stage: one tab for each tool that the room has, following the presenter's choice, under the curtain.
class ImagesManagerComponent : public NavigatorManagerComponent
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Components are made in C++.")
    Q_PROPERTY(TabbedViewNavigator *myTabNavigator READ myTabNavigator CONSTANT)
    Q_PROPERTY(Curtain *myCurtain READ myCurtain CONSTANT)
    Q_PROPERTY(SkinnedComponent *announcementWindow READ announcementWindow NOTIFY announcementWindowChanged)

public:
    ImagesManagerComponent(AppContext &oslObj, std::function<int()> numOfUsers);

    void addInitialTabs() override;
    void roomEndingCleanup() override;

    /// Select the tool with that id or, with none, the one that the presenter's left or right area shows.
    void changeImageTab(const QString &id = {});
    void changeImageTab2(const QString &id = {});
    /// Takes from the room state which of the presenter's two areas are open, and so are followed.
    void setNewLayout();

    TabbedViewNavigator *myTabNavigator() { return &m_tabNavigator; }
    Curtain *myCurtain() { return &m_curtain; }
    /// It lies over the tabs and under the curtain.
    SkinnedComponent *announcementWindow() const { return m_announcementWindow; }
    void setAnnouncementWindow(SkinnedComponent *window);

    // Each tool is null in a room that lacks it.
    std::unique_ptr<SlideShowComponent> mySlideShow;
    std::unique_ptr<LiveImageComponent> myLiveImage;
    std::unique_ptr<WhiteBoardComponent> myWhiteBoard;
    std::unique_ptr<CobrowserComponent> myCobrowser;
    std::unique_ptr<MoviePlayerComponent> myMoviePlayer;
    std::unique_ptr<NotesComponent> myNotes;

signals:
    void announcementWindowChanged();

private:
    void onCreationComplete() override;
    template <typename Tool, typename... Arguments>
    std::unique_ptr<Tool> addTool(bool isPresent, const char *id, const char *labelKey,
                                  Arguments &&...arguments);
    void selectTool(const QString &id, QAnyStringView key);

    std::function<int()> m_numOfUsers;
    TabbedViewNavigator m_tabNavigator;
    QHash<QString, int> m_tabIndex;
    Curtain m_curtain;
    QPointer<SkinnedComponent> m_announcementWindow;
    bool m_lOpen = true;
    bool m_rOpen = false;
};
