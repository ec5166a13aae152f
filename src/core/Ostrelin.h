#pragma once

#include "common/AppContext.h"
#include "core/ErrorReporter.h"
#include "media/SoundManager.h"
#include "ui/UiContext.h"
#include "ui/popups/AlertMsg.h"

class Room;
struct EndRoomInfo;

/// The application object. It starts the client, leads from view to view, and owns the room.
class Ostrelin : public AppContext
{
    Q_OBJECT

public:
    /// Asks for the language file at once. The first view shows when that has arrived.
    Ostrelin(Device &device, Settings settings);
    ~Ostrelin() override;

    UiContext &ui() { return m_ui; }
    SoundManager &mySoundManager() { return m_soundManager; }
    /// Null before the login and after the end view has been shown.
    Room *currentRoom() const { return m_currentRoom.get(); }

    /// Takes the link that the client was opened with. It is ignored while the attendee is in a room.
    void onInvoke(const QStringList &arguments);
    /// Shows a fresh login view.
    void restart();

    Value roomState(QAnyStringView key) const override;
    bool isRoomEnding() const override;
    void handleComponentReady(const QString &id) override;
    void playSound(const QString &id, bool loop = false) override;
    void stopLoop() override;
    void showHTMLIFrame(const QString &address, const QString &location, double wRatio,
                        double hRatio) override;
    void removeNotice(const QString &name) override;

private:
    void loadLanguageData();
    void onLanguageDataLoaded(const std::optional<QByteArray> &file);
    void finaliseAfterLoginInfo(const InvocationArguments &arguments);
    void connectToFMS(const Value::Record &loginInfo);
    void dropRoom();

    void showLoginOrNoArgs();
    void showLogin(ViewNavigator::Slide slide);
    void showUserInfo(const Value::Record &loginInfo);
    void showRoom();
    void showAbout();
    void showEnd(const EndRoomInfo &info);

    ErrorReporter m_errorReporter{*this};
    SoundManager m_soundManager{*this};
    UiContext m_ui{*this};
    AlertMsg m_alert{m_ui};
    std::unique_ptr<HttpRequest> m_languageRequest;
    bool m_langLoaded = false;
    std::unique_ptr<Room> m_currentRoom;
};
