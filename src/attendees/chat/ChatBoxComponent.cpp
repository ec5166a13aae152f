/*
 * Carries text from the entry line to the chat manager, and formatted messages from the derived
 * boxes to the message list. On sending, the derived box completes the record before the manager
 * gets it. On arrival, the name and paragraph markup are put around the text first, and the result
 * is then appended and may ring.
 */
#include "attendees/chat/ChatBoxComponent.h"

#include "attendees/chat/ChatManagerComponent.h"
#include "common/AppContext.h"
#include "common/Tools.h"
#include "ui/text/Markup.h"
#include "ui/text/ShownText.h"

#include <QGuiApplication>
#include <QInputMethod>

using namespace Qt::StringLiterals;

ChatBoxComponent::ChatBoxComponent(ChatManagerComponent &manager, int chatBoxType, const QString &skin)
    : NavigatorCanvasComponent(manager.oslObj(), skin)
    , m_manager(manager)
    , m_chatBoxType(chatBoxType)
    , m_chatDisplayBox(new ChatDisplayAreaComponent(manager.oslObj(), chatBoxType, this))
{
    connect(&manager, &ChatManagerComponent::keyboardOpenChanged, m_chatDisplayBox,
            &ChatDisplayAreaComponent::scrollToBottom);
}

void ChatBoxComponent::sendMessage()
{
    // A soft keyboard may still hold the last word.
    QGuiApplication::inputMethod()->commit();
    m_showsPrompt = false;
    // Text that is blank, or typed into a disabled entry, is not sent and stays in the line.
    if (const QString text = m_entryText.trimmed(); m_entryEnabled && !text.isEmpty()) {
        Value::Record message{{"text", text}, {"color", "000000"}, {"type", m_chatBoxType}};
        completeOutgoing(message);
        notifyNoTyping();
        m_manager.sendMessage(std::move(message));
        m_entryText.clear();
    }
    // Emitted even when nothing was sent, because the prompt may have been hidden above.
    emit entryChanged();
    emit focusRequested();
}

void ChatBoxComponent::setEntryEnabled(bool enabled)
{
    m_entryEnabled = enabled;
    emit entryChanged();
}

void ChatBoxComponent::formatMessage(ChatMessage &message) const
{
    // An absent role compares as less than 0, so a message needs both a name and a role of at
    // least 0 to show its author; otherwise it is signed "Status".
    const bool hasAuthor = !message.authorName.isEmpty() && message.authorRole >= 0;
    const QString name =
        hasAuthor
            ? Tools::getMessageUserName(oslObj(), shown::plainText(message.authorName, shown::LABEL_LENGTH),
                                        message.authorRole.value_or(0))
            : u"Status"_s;
    // The name is escaped because it goes into markup; the text behind it is taken as markup
    // already.
    message.text.prepend(u"<span fontWeight='bold'>%1: </span>"_s.arg(
        markup::wellFormed(shown::isolated(name).toHtmlEscaped())));
    // The paragraph comes last, so that it encloses the name as well as the text.
    formatParagraph(message);
}

void ChatBoxComponent::formatParagraph(ChatMessage &message)
{
    message.text = u"<p color='%1'>%2</p>"_s.arg(message.color.name(), message.text);
}

void ChatBoxComponent::addMessage_h(const ChatMessage &message, bool markNew, bool isNotice)
{
    m_chatDisplayBox->addText(message, markNew, isNotice);
    if (rings(message)) {
        oslObj().playSound(u"DING1"_s);
    }
}

bool ChatBoxComponent::rings(const ChatMessage &message) const
{
    const RoomProperties &room = oslObj().roomProperties();
    const bool isChat = message.type == Constants::GENERAL_CHAT || message.type == Constants::CUSTOM_CHAT;
    // History never rings, whatever its flags. For a live message any one of the four reasons is
    // enough.
    return !message.isHistory
           && (message.sound || message.response || (isChat && room.notifyOnChat)
               || (message.isFromOrganizer() && room.notifyOnOperatorChat));
}
