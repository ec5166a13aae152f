#pragma once

#include "attendees/chat/GeneralChatBoxComponent.h"
#include "attendees/chat/announcements/AnnouncementsManagerComponent.h"
#include "attendees/chat/qna/QnAChatsContainer.h"
#include "ui/components/NavigatorManagerComponent.h"
#include "ui/navigation/TabbedViewNavigator.h"

/// Owns the room's conversation. Every message passes through it, on its way to the server or to the box or
/// window that shows it.
class ChatManagerComponent : public NavigatorManagerComponent
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The room creates its chat manager.")
    Q_PROPERTY(TabbedViewNavigator *myTabNavigator READ myTabNavigator CONSTANT)

public:
    explicit ChatManagerComponent(AppContext &oslObj);

    TabbedViewNavigator *myTabNavigator() { return &m_myTabNavigator; }
    GeneralChatBoxComponent &myGeneralChatBox() { return m_myGeneralChatBox; }
    /// For the stage to show.
    AnnouncementWindow &announcementWindow() { return m_myAnnouncementsManager.window(); }

    void addInitialTabs() override;

    /// The sender sees the message only when the server sends it back.
    void sendMessage(Value::Record message);
    bool addMessage(const Value &message) override;
    void removeMessages(const Value &messageIds, int chatType) override;
    /// The text is markup. The notice is lost while the curtain is down or the room is ending.
    void addNotice(const QString &text, int type, const QString &id) override;
    void displayAnnouncement(const Value &announcement) override;
    bool isMine(const ChatMessage &message) const;

    void setTextEntryState() override;
    void handleMyPermissionsChanged() override;
    void handlePrivatized(bool privatized, bool moderator) override;

    /// Opens the Q&A tab, renews its limit, or closes it with all its questions.
    void addQnAChatsContainer(bool open);
    // The server's calls. They do nothing while there is no Q&A tab.
    void updateQnAQuestionNo(double tempQNo, double qNo);
    void qnaAnswer(const Value &answer);
    void qnaStatus(double qNo, double status);

    /// Whether the keyboard focus is within the chat.
    Q_INVOKABLE void setFocused(bool focused);

signals:
    /// The soft keyboard has come up for an entry line of the chat, or has gone.
    void keyboardOpenChanged(bool open);

protected:
    void onCreationComplete() override;

private:
    void route(ChatMessage message);
    bool isFilteredOut(const ChatMessage &message) const;
    void onKeyboard();

    TabbedViewNavigator m_myTabNavigator;
    GeneralChatBoxComponent m_myGeneralChatBox{*this};
    std::unique_ptr<QnAChatsContainer> m_myQnAChatsContainer;
    AnnouncementsManagerComponent m_myAnnouncementsManager{oslObj()};
    bool m_currentlyRoomPrivatized = false;
    bool m_isFocused = false;
    bool m_isKeyboardOpen = false;
};
