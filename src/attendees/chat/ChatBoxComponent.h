#pragma once

#include "attendees/chat/ChatDisplayAreaComponent.h"
#include "ui/components/NavigatorCanvasComponent.h"

class ChatManagerComponent;

/// One conversation: a message list above an entry line.
class ChatBoxComponent : public NavigatorCanvasComponent
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The chat manager makes the boxes.")
    Q_PROPERTY(ChatDisplayAreaComponent *chatDisplayBox READ chatDisplayBox CONSTANT)
    /// Kept here, so that a half-written line outlives the skin.
    Q_PROPERTY(QString entryText MEMBER m_entryText NOTIFY entryChanged)
    Q_PROPERTY(bool entryEnabled READ isEntryEnabled NOTIFY entryChanged)
    /// The hint in the empty entry line has done its job once the attendee has used the line.
    Q_PROPERTY(bool showsPrompt MEMBER m_showsPrompt NOTIFY entryChanged)

public:
    ChatDisplayAreaComponent *chatDisplayBox() const { return m_chatDisplayBox; }
    bool isEntryEnabled() const { return m_entryEnabled; }

    /// Sends what the entry line holds, unless that is only white space.
    Q_INVOKABLE void sendMessage();
    /// The attendee has pressed a key in the entry line.
    Q_INVOKABLE virtual void notifyTyping() {}

signals:
    void entryChanged();
    void focusRequested();

protected:
    ChatBoxComponent(ChatManagerComponent &manager, int chatBoxType, const QString &skin);

    ChatManagerComponent &manager() const { return m_manager; }
    void setEntryEnabled(bool enabled);

    /// Adds the fields of this kind of box to a record that is about to be sent.
    virtual void completeOutgoing(Value::Record &message) = 0;
    virtual void notifyNoTyping() {}

    /// Puts the author's name before the text, and both into a paragraph.
    void formatMessage(ChatMessage &message) const;
    static void formatParagraph(ChatMessage &message);
    /// Appends a formatted message, and rings if the message or the room asks for that.
    void addMessage_h(const ChatMessage &message, bool markNew, bool isNotice = false);

private:
    bool rings(const ChatMessage &message) const;

    ChatManagerComponent &m_manager;
    const int m_chatBoxType;
    /// A child and no member, because it must outlast the skin, which goes only when the box has gone.
    ChatDisplayAreaComponent *const m_chatDisplayBox;
    QString m_entryText;
    bool m_entryEnabled = true;
    bool m_showsPrompt = true;
};
