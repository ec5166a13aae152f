#pragma once

#include "devserver/Server.h"

namespace devserver {

/// Answers what the attendees do: their chat lines, their questions and their replies to a presence check.
class Moderator : public QObject
{
    Q_OBJECT

public:
    explicit Moderator(Server &server);

    void checkPresence(std::chrono::seconds showTime);

private:
    /// Each reply waits for the one before it, as if typed.
    void type(std::function<void()> reply);
    void sendNextReply();
    void setTyping(bool typing);
    Value::Record message(const QString &text, const Value &addressee) const;

    void onChat(const Value &author);
    void onQuestion(const Value &author, int questionNo);
    void onPresent(Peer &client);

    Room &m_room;
    MediaServer &m_media;
    std::deque<std::function<void()>> m_replies;
    Timer m_typing;
    size_t m_chatCount = 0;
    size_t m_answerCount = 0;
};

} // namespace devserver
