#pragma once

#include "attendees/chat/ChatBoxComponent.h"

/// The conversation of the whole room, with the room's notices.
class GeneralChatBoxComponent : public ChatBoxComponent
{
    Q_OBJECT

public:
    explicit GeneralChatBoxComponent(ChatManagerComponent &manager);

    void addMessage(ChatMessage message);
    /// Enables the entry line if the room and the attendee's permissions allow chatting.
    void setTextEntryState();

    void notifyTyping() override;

signals:
    void typingChanged(bool typing);

protected:
    void onCreationComplete() override { displayWelcomeMessage(); }
    void completeOutgoing(Value::Record &message) override;
    void notifyNoTyping() override;

private:
    void displayWelcomeMessage();

    Timer m_typingTimer;
};
