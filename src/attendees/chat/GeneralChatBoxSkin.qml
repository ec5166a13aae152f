import Ostrelin.Attendees

ChatBoxSkin {
    id: root

    required property ChatBoxComponent host

    box: root.host
    prompt: "Message"
    disabledPrompt: "Chat is off"
    emptyText: "No messages yet"
    emptyIcon: "Chat"
}
