/*
 * Routes what the room sends to the general chat, the announcements or the Q&A tab, and passes
 * outgoing messages to the connection. Incoming messages and local notices share one route, which
 * converts links and applies the attendee's filter. The Q&A container exists only while Q&A is
 * open, so calls for it do nothing at other times. Focus and keyboard height together decide
 * whether the keyboard counts as open.
 */
#include "attendees/chat/ChatManagerComponent.h"

#include "attendees/chat/Links.h"
#include "common/AppContext.h"
#include "common/Sprintf.h"
#include "common/Tools.h"
#include "platform/rtmp/RtmpConnection.h"
#include "ui/theme/StyleSheet.h"

using namespace Qt::StringLiterals;

ChatManagerComponent::ChatManagerComponent(AppContext &oslObj)
    : NavigatorManagerComponent(oslObj, u"Attendees/chat/ChatManagerSkin.qml"_s)
{
    connect(&oslObj.device().keyboard(), &SoftKeyboard::heightChanged, this,
            &ChatManagerComponent::onKeyboard);
}

void ChatManagerComponent::addInitialTabs()
{
    m_myTabNavigator.setTabBarVisible(false);
    m_myTabNavigator.addTab(m_myGeneralChatBox, u"Chat"_s);
}

void ChatManagerComponent::onCreationComplete()
{
    oslObj().handleComponentReady(u"myChatManager"_s);
}

void ChatManagerComponent::sendMessage(Value::Record message)
{
    // The record is taken by value, so the escaped text replaces the typed one only in the copy
    // that is sent.
    message.set("text", Tools::htmlEscape(message["text"].toText()));
    oslObj().nc().call(u"sendMessage"_s, {message});
}

bool ChatManagerComponent::addMessage(const Value &message)
{
    route(ChatMessage::fromValue(message));
    return true;
}

void ChatManagerComponent::route(ChatMessage message)
{
    // The text of a room notice is shown as it came, without a search for links.
    if (message.type != Constants::ROOM_NOTICE) {
        message.text = links::convert(message.text);
    }
    // Only general chat and room notices reach the general box. Announcements have their own
    // manager and are not filtered; other types are dropped here.
    const bool isForTheRoom =
        message.type == Constants::GENERAL_CHAT || message.type == Constants::ROOM_NOTICE;
    if (message.type == Constants::ANNOUNCEMENT_CHAT) {
        m_myAnnouncementsManager.addMessage(message);
    } else if (isForTheRoom && !isFilteredOut(message)) {
        m_myGeneralChatBox.addMessage(std::move(message));
    }
}

bool ChatManagerComponent::isFilteredOut(const ChatMessage &message) const
{
    // The filter hides a message only if it has an author role and comes neither from an organizer
    // nor from the attendee. One without a role passes, and a presenter sees everything.
    return oslObj().myPreferences().showOnlyOperatorMessages && !oslObj().room().iAmPresenter
           && message.authorRole && !message.isFromOrganizer() && !isMine(message);
}

bool ChatManagerComponent::isMine(const ChatMessage &message) const
{
    // Without the check for an empty id, a message with no author id would count as the attendee's
    // own while the profile has no id either.
    return !message.authorUID.isEmpty() && message.authorUID == oslObj().myProfile()["userID"].toText();
}

void ChatManagerComponent::removeMessages(const Value &messageIds, int chatType)
{
    if (chatType == Constants::GENERAL_CHAT) {
        m_myGeneralChatBox.chatDisplayBox()->removeMessages(messageIds.toList());
    }
}

void ChatManagerComponent::addNotice(const QString &text, int type, const QString &id)
{
    // The curtain holds notices back from attendees but not from a presenter; once the room is
    // ending, nobody gets them.
    const bool isBehindCurtain = oslObj().roomState("curtain").toBool() && !oslObj().room().iAmPresenter;
    if (!isBehindCurtain && !oslObj().isRoomEnding()) {
        route(ChatMessage::notice(text, stylesheet::noticeColor(id), type));
    }
}

void ChatManagerComponent::displayAnnouncement(const Value &announcement)
{
    // An announcement without a text still shows its banner; a value that is no announcement at all does not.
    if (!announcement.isRecord()) {
        m_myAnnouncementsManager.displayAnnouncement(nullptr);
        return;
    }
    ChatMessage message = ChatMessage::fromValue(announcement);
    // Under any other type the window would come up with the previous announcement.
    message.type = Constants::ANNOUNCEMENT_CHAT;
    // The route gets a copy, so its link conversion does not touch the message that is handed on
    // below. It comes first, so the announcement has been added before it is displayed.
    route(message);
    m_myAnnouncementsManager.displayAnnouncement(&message);
}

void ChatManagerComponent::setTextEntryState()
{
    m_myGeneralChatBox.setTextEntryState();
}

void ChatManagerComponent::handleMyPermissionsChanged()
{
    if (hasCanTypeChanged()) {
        setTextEntryState();
    }
}

void ChatManagerComponent::handlePrivatized(bool privatized, bool /*moderator*/)
{
    // Only a change gives a notice: a repeated true, or a false while the room was not privatized,
    // adds nothing.
    if (std::exchange(m_currentlyRoomPrivatized, privatized) != privatized) {
        const QString word = privatized ? u"Privatized"_s : u"Unprivatized"_s;
        addNotice(formatter::sprintf(oslObj().getLocalization(u"messages"_s, u"PRIVATIZED"_s), {word}),
                  Constants::ROOM_NOTICE, word);
    }
}

void ChatManagerComponent::addQnAChatsContainer(bool open)
{
    if (!open) {
        // The first tab is selected before the container is destroyed, so that the navigator is
        // not left showing a page that goes away.
        m_myTabNavigator.setSelectedIndex(0);
        m_myQnAChatsContainer.reset();
    } else if (m_myQnAChatsContainer) {
        // Opening again keeps the container with its contents; only its question limit is updated,
        // and no sound is played.
        m_myQnAChatsContainer->updateMaxQ();
    } else {
        m_myQnAChatsContainer = std::make_unique<QnAChatsContainer>(*this);
        m_myTabNavigator.setSelectedIndex(m_myTabNavigator.addTab(*m_myQnAChatsContainer, u"Q&A"_s));
        oslObj().playSound(u"SOUND_QNASTART"_s);
    }
    // The bar is needed only while there is a second tab to choose.
    m_myTabNavigator.setTabBarVisible(open);
}

void ChatManagerComponent::updateQnAQuestionNo(double tempQNo, double qNo)
{
    if (m_myQnAChatsContainer) {
        m_myQnAChatsContainer->updateQnAQuestionNo(tempQNo, qNo);
    }
}

void ChatManagerComponent::qnaAnswer(const Value &answer)
{
    if (m_myQnAChatsContainer) {
        m_myQnAChatsContainer->qnaAnswer(answer);
    }
}

void ChatManagerComponent::qnaStatus(double qNo, double status)
{
    if (m_myQnAChatsContainer) {
        m_myQnAChatsContainer->qnaStatus(qNo, status);
    }
}

void ChatManagerComponent::setFocused(bool focused)
{
    m_isFocused = focused;
    // Focus may come or go while the keyboard height stays the same, so the state is worked out
    // again here.
    onKeyboard();
}

void ChatManagerComponent::onKeyboard()
{
    // A raised keyboard counts only while the chat has the focus. With a height of 300, losing the
    // focus makes this false and reports a change; a later height of 280 reports nothing.
    const bool open = m_isFocused && oslObj().device().keyboard().height() > 0;
    if (std::exchange(m_isKeyboardOpen, open) != open) {
        emit keyboardOpenChanged(open);
    }
}
