import Ostrelin.Attendees

ChatBoxSkin {
    id: root

    required property QnAChatBoxComponent host

    box: root.host
    heading: root.host.question
    prompt: "Your question"
    disabledPrompt: "Closed"
    emptyText: root.host.question === "" ? "Type your question below." : ""
}
