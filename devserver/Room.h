#pragma once

#include "devserver/media/SharedObjects.h"

namespace devserver {

/// The room's side of the conversation with an attendee. There is one room, whatever number a client names;
/// clients of other applications are let in and left alone. Its public members are read at each use.
class Room : public QObject
{
    Q_OBJECT

public:
    static constexpr int ROOM_ENDING = -1;
    static constexpr int AUTHENTICATION_FAILED = -2;
    static constexpr int QUESTION_CHAT_TYPE = 5;

    /// How a client that says it had lost its connection is taken back.
    enum class Rejoin {
        Resume,     ///< "updateLostConnectionProfile", then "connectToSOs".
        SetUpAgain, ///< Like a newcomer.
    };

    Room(MediaServer &media, SharedObjects &objects);

    SharedObject &state() { return m_state; }
    /// Holds the profile of each connected attendee, and whoever else is put there.
    SharedObject &users() { return m_users; }

    /// The attendee with that user id, or null.
    Peer *attendee(const QString &userId) const;
    /// The attendee's slot among the users.
    Value profileOf(const Peer &client) const;

    /// A line of the general chat, by the user with that profile.
    static Value::Record chatMessage(const Value &author, const QString &text);
    /// Gives a chat message its id and sends it to everyone.
    void say(Value::Record message);
    /// Sends a newcomer what has been said so far.
    void sendHistory(Peer &client) const;
    /// Takes back all that has been said.
    void clearChat();

    QString accessPassword = QStringLiteral("guest");
    /// The argument of "setupRoom".
    Value::Record properties;
    /// The argument of "connectToSOs".
    Value::Record joinInfo;
    Rejoin rejoin = Rejoin::Resume;

signals:
    /// An attendee has written to the general chat.
    void chatted(const Value &author);
    /// An attendee has asked a question, or followed one up.
    void asked(const Value &author, int questionNo);

private:
    std::optional<int> checkPassword(const Peer &peer) const;
    void welcome(Peer &client);
    void onMessage(Peer &client, Value::Record message);

    MediaServer &m_media;
    SharedObject &m_state;
    SharedObject &m_users;
    QList<Value::Record> m_history;
    int m_lastMessageId = 0;
    int m_lastQuestionNo = 0;
};

} // namespace devserver
