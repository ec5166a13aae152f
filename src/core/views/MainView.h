/*
 * Declares the room screen as QML sees it: constant pointers to the room's components, and a few
 * flags that share one change signal. Leaving the room and opening the About screen are only
 * requested here, through signals. The view refers to the room without owning it.
 */
#pragma once

#include "core/room/RoomLayout.h"
#include "core/views/ClientView.h"
#include "platform/device/Clock.h"

class Room;

/// The one screen of a running room. It arranges the room's components, which outlive it.
class MainView : public ClientView
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application object makes the views.")
    Q_PROPERTY(RoomLayout *layout READ layout CONSTANT)
    Q_PROPERTY(SkinnedComponent *usersManager READ usersManager CONSTANT)
    Q_PROPERTY(SkinnedComponent *chatManager READ chatManager CONSTANT)
    Q_PROPERTY(SkinnedComponent *imagesManager READ imagesManager CONSTANT)
    Q_PROPERTY(SkinnedComponent *sharedFolder READ sharedFolder CONSTANT)
    Q_PROPERTY(bool connecting MEMBER m_connecting NOTIFY changed)
    Q_PROPERTY(bool selectorVisible READ isSelectorVisible NOTIFY changed)
    Q_PROPERTY(bool isReplay READ isReplay NOTIFY changed)
    Q_PROPERTY(bool recastPaused READ recastPaused NOTIFY changed)
    Q_PROPERTY(bool canExit MEMBER m_canExit NOTIFY changed)
    Q_PROPERTY(bool isIOS READ isIOS CONSTANT)

public:
    // The room is kept by reference and must outlive the view.
    MainView(AppContext &oslObj, Room &room);

    RoomLayout *layout() const;
    SkinnedComponent *usersManager() const;
    SkinnedComponent *chatManager() const;
    SkinnedComponent *imagesManager() const;
    /// Null in a room without one.
    SkinnedComponent *sharedFolder() const;
    // Derived from the timer alone: hidden while the two-second delay runs after activation,
    // visible when the timer is idle.
    bool isSelectorVisible() const { return !m_selectorTimer.isActive(); }
    bool isReplay() const;
    bool recastPaused() const;
    bool isIOS() const;

    // Passes the request to the replay; the flag recastPaused follows when the replay itself
    // reports a change.
    Q_INVOKABLE void togglePlayPause();
    Q_INVOKABLE void toggleSharedFolder();
    // A tap on the bar, like one anywhere on the view, puts the shared folder away.
    Q_INVOKABLE void openAbout();
    Q_INVOKABLE void setChatSize(int size);
    Q_INVOKABLE void exitRoom();

    void onViewActivate() override;
    // The back key does not leave the room; exitRoom is the way out that the view offers.
    bool swallowsBackKey() const override { return true; }

signals:
    // One signal serves the five changing flags, so each emission has all of them read again. Code
    // that alters one must emit it.
    void changed();
    void aboutRequested();
    void exitRequested();

private:
    void showConnectionProgressBar(bool show);
    void hideSharedFolder();

    Room &m_room;
    // Runs on the client's clock and fires once for each start.
    Timer m_selectorTimer;
    bool m_connecting = false;
    // True until the first exit request.
    bool m_canExit = true;
};
