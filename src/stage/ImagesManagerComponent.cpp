/*
 * Makes a tab for each tool that the room has and selects among the tabs as the presenter's left
 * and right areas change. `addInitialTabs` fills `m_tabIndex`, so a selection made before it finds
 * no tab. `setNewLayout` keeps which areas are open in `m_lOpen` and `m_rOpen`; `changeImageTab`
 * and `changeImageTab2` obey these flags and meet in `selectTool`, which drives the one navigator
 * that both areas share.
 */
#include "stage/ImagesManagerComponent.h"

#include "common/AppContext.h"

using namespace Qt::StringLiterals;

ImagesManagerComponent::ImagesManagerComponent(AppContext &oslObj, std::function<int()> numOfUsers)
    : NavigatorManagerComponent(oslObj, u"Stage/ImagesManagerSkin.qml"_s)
    , m_numOfUsers(std::move(numOfUsers))
    , m_curtain(oslObj)
{
}

void ImagesManagerComponent::onCreationComplete()
{
    oslObj().handleComponentReady(u"myImagesManager"_s);
}

// The returned pointer owns the tool, while the navigator is handed a reference. `id` has to match
// the name used in the room state, since `selectTool` looks the tab up by it.
template <typename Tool, typename... Arguments>
std::unique_ptr<Tool> ImagesManagerComponent::addTool(bool isPresent, const char *id, const char *labelKey,
                                                      Arguments &&...arguments)
{
    if (!isPresent) {
        return nullptr;
    }
    auto tool = std::make_unique<Tool>(oslObj(), std::forward<Arguments>(arguments)...);
    m_tabIndex.insert(id, m_tabNavigator.addTab(*tool, oslObj().getLocalization(u"tabs"_s, labelKey)));
    return tool;
}

void ImagesManagerComponent::addInitialTabs()
{
    const RoomProperties &room = oslObj().roomProperties();
    m_rOpen = room.imageTabPositions > 0;
    mySlideShow = addTool<SlideShowComponent>(room.hasSlideShow, "mySlideShow", "SS");
    myLiveImage = addTool<LiveImageComponent>(room.hasLiveImage, "myLiveImage", "APP", m_numOfUsers);
    myWhiteBoard = addTool<WhiteBoardComponent>(room.hasWhiteBoard, "myWhiteBoard", "WB");
    myCobrowser = addTool<CobrowserComponent>(room.hasCobrowser, "myCobrowser", "CB");
    myMoviePlayer = addTool<MoviePlayerComponent>(room.hasMoviePlayer, "myMoviePlayer", "MP");
    myNotes = addTool<NotesComponent>(room.hasNotes, "myNotes", "NT");
}

void ImagesManagerComponent::roomEndingCleanup()
{
    // A count-down that ran out now would raise the curtain of a room that is over.
    m_curtain.roomEndingCleanup();
    // The other tools show what they showed until the room view goes; what they play ends with the
    // connection.
    if (mySlideShow) {
        mySlideShow->roomEndingCleanup();
    }
}

void ImagesManagerComponent::changeImageTab(const QString &id)
{
    if (m_lOpen) {
        selectTool(id, "imagesTabNavigatorID");
    }
}

void ImagesManagerComponent::changeImageTab2(const QString &id)
{
    if (m_rOpen) {
        selectTool(id, "imagesTabNavigator2ID");
    }
}

void ImagesManagerComponent::selectTool(const QString &id, QAnyStringView key)
{
    // An empty id falls back on the room state's entry at `key`; an id without a tab, such as that
    // of a tool the room lacks, gives -1.
    m_tabNavigator.setSelectedIndex(
        m_tabIndex.value(id.isEmpty() ? oslObj().roomState(key).toText() : id, -1));
}

void ImagesManagerComponent::setNewLayout()
{
    const Value layout = oslObj().roomState("imageTabsLayout");
    const bool left = layout["left"]["open"].toBool();
    const bool right = layout["right"]["open"].toBool();
    // Such a layout leaves both flags as they were.
    if (oslObj().roomProperties().imageTabPositions <= 0 || (!left && !right)) {
        return;
    }
    m_lOpen = left;
    m_rOpen = right;
    // With just one area open, its tool is selected in a later call, which reads the flags and the
    // room state as they are by then.
    if (left != right) {
        oslObj().clock().callLater(this, [this, left] { left ? changeImageTab() : changeImageTab2(); });
    }
}

void ImagesManagerComponent::setAnnouncementWindow(SkinnedComponent *window)
{
    m_announcementWindow = window;
    emit announcementWindowChanged();
}
