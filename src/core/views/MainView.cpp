/*
 * Feeds the room screen from the room's replay, layout and components, and turns taps into calls
 * on them or into signals. Nearly all state is read from the room on demand; the changed signal
 * makes the bound properties read it again.
 */
#include "core/views/MainView.h"

#include "common/AppContext.h"
#include "core/room/Room.h"
#include "core/room/RoomComponents.h"

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

constexpr auto SELECTOR_DELAY = 2s;

} // namespace

MainView::MainView(AppContext &oslObj, Room &room)
    : ClientView(oslObj, u"views/MainViewSkin.qml"_s)
    , m_room(room)
    , m_selectorTimer(oslObj.clock(), SELECTOR_DELAY, Timer::Mode::Once, [this] { emit changed(); })
{
    // The connecting state is stored in the view, while replay changes need no copy and are simply
    // passed on as changed.
    connect(&room.myConnectionManager(), &ConnectionManager::connectingChanged, this,
            &MainView::showConnectionProgressBar);
    connect(&room.replay(), &Replay::changed, this, &MainView::changed);
}

void MainView::onViewActivate()
{
    m_room.layout().resetHeights();
    oslObj().device().setKeepAwake(true);
    // Starting the timer hides the selector. The signal below makes the screen notice at once, and
    // the timer's own callback signals again after two seconds.
    m_selectorTimer.start();
    emit changed();
}

RoomLayout *MainView::layout() const
{
    return &m_room.layout();
}

SkinnedComponent *MainView::usersManager() const
{
    // Dereferenced without a test, as in the other component getters: the room must have its
    // components before the view is read.
    return &m_room.components()->myUsersManager;
}

SkinnedComponent *MainView::chatManager() const
{
    return &m_room.components()->myChatManager;
}

SkinnedComponent *MainView::imagesManager() const
{
    return &m_room.components()->myImagesManager;
}

SkinnedComponent *MainView::sharedFolder() const
{
    // The room's components keep ownership; the view hands out a plain pointer.
    return m_room.components()->mySharedFolder.get();
}

bool MainView::isReplay() const
{
    return m_room.replay().isActive();
}

bool MainView::recastPaused() const
{
    return m_room.replay().recastPaused();
}

bool MainView::isIOS() const
{
    return oslObj().isIOS();
}

void MainView::togglePlayPause()
{
    m_room.replay().requestPauseOrResume();
}

void MainView::toggleSharedFolder()
{
    if (const auto &folder = m_room.components()->mySharedFolder) {
        folder->toggle();
    }
}

void MainView::openAbout()
{
    // The folder is put away before the signal, so it is already hidden when a receiver reacts.
    hideSharedFolder();
    emit aboutRequested();
}

void MainView::setChatSize(int size)
{
    hideSharedFolder();
    layout()->setChatSize(size);
}

void MainView::hideSharedFolder()
{
    if (const auto &folder = m_room.components()->mySharedFolder) {
        folder->hide();
    }
}

void MainView::exitRoom()
{
    // Cleared and announced before the request goes out, so the screen can block a second one. No
    // method of the view sets it back.
    m_canExit = false;
    emit changed();
    emit exitRequested();
}

void MainView::showConnectionProgressBar(bool show)
{
    m_connecting = show;
    emit changed();
}
