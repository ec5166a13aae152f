/*
 * Shows the whole room's conversation and decides when its entry line is open. Incoming messages
 * are formatted here, as notices or as chat lines, and handed to the base class. Outgoing ones get
 * the attendee's channel and sound wish before they leave. Typing is signalled at once, and its
 * end when the timer runs out or notifyNoTyping is called earlier.
 */
#include "attendees/chat/GeneralChatBoxComponent.h"

#include "attendees/chat/ChatManagerComponent.h"
#include "common/AppContext.h"
#include "ui/text/Markup.h"

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

constexpr auto TYPING_PAUSE = 3s;

} // namespace

GeneralChatBoxComponent::GeneralChatBoxComponent(ChatManagerComponent &manager)
    : ChatBoxComponent(manager, Constants::GENERAL_CHAT, u"Attendees/chat/GeneralChatBoxSkin.qml"_s)
    , m_typingTimer(oslObj().clock(), TYPING_PAUSE, Timer::Mode::Once, [this] { notifyNoTyping(); })
{
}

void GeneralChatBoxComponent::addMessage(ChatMessage message)
{
    if (message.text.isEmpty()) {
        return;
    }
    const bool isNotice = message.type == Constants::ROOM_NOTICE;
    if (isNotice) {
        formatParagraph(message);
    } else {
        if (message.response) {
            message.text.prepend("* Private Response * "_L1);
        }
        formatMessage(message);
    }
    // The first flag is false for the attendee's own lines, and for notices unless they are marked
    // as a response.
    addMessage_h(message, (!isNotice || message.response) && !manager().isMine(message), isNotice);
}

void GeneralChatBoxComponent::setTextEntryState()
{
    const bool isBlocked = oslObj().roomState("attendeeChatDisabled").toNumber() > 0;
    const bool isOpenToAll = oslObj().roomState("roomActive").toBool() && !isBlocked;
    // The typing permission is needed in any case. With it, a presenter can write even while
    // attendeeChatDisabled is 1, but others need an active room and no block.
    setEntryEnabled(oslObj().canTypeChat() && (oslObj().room().iAmPresenter || isOpenToAll));
}

void GeneralChatBoxComponent::notifyTyping()
{
    m_typingTimer.start();
    emit typingChanged(true);
}

void GeneralChatBoxComponent::notifyNoTyping()
{
    // Stopping the timer matters when the call comes before the pause is over: otherwise the timer
    // would signal the end a second time.
    m_typingTimer.stop();
    emit typingChanged(false);
}

void GeneralChatBoxComponent::completeOutgoing(Value::Record &message)
{
    const Preferences &preferences = oslObj().myPreferences();
    if (oslObj().roomProperties().hasChannels && !preferences.channel.isEmpty()) {
        message.set("channel", preferences.channel);
    }
    if (oslObj().room().iAmModerator && preferences.notifyOnMyChat) {
        message.set("sound", true);
    }
}

void GeneralChatBoxComponent::displayWelcomeMessage()
{
    if (const QString &welcome = oslObj().roomProperties().welcomeMsg; !welcome.isEmpty()) {
        // The name is plain text going into markup, so it is escaped: "<b>" becomes "&lt;b&gt;"
        // and shows as typed.
        const QString name = oslObj().myProfile()["name"].toText().toHtmlEscaped();
        manager().addNotice(name + ", "_L1 + markup::wellFormed(welcome), Constants::ROOM_NOTICE,
                            u"WelcomeMessage"_s);
    }
}
