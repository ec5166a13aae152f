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
    /// Gives a chat message its id and sends it to everyone.
    void say(Value::Record message);

    QString accessPassword = QStringLiteral("guest");
    /// The argument of "setupRoom".
    Value::Record properties;
    /// The argument of "connectToSOs".
    Value::Record joinInfo;
    Rejoin rejoin = Rejoin::Resume;

private:
    std::optional<int> checkPassword(const Peer &peer) const;
    void welcome(Peer &client);
    void onMessage(Peer &client, Value::Record message);

    MediaServer &m_media;
    SharedObject &m_state;
    SharedObject &m_users;
    int m_lastMessageId = 0;
    int m_lastQuestionNo = 0;
};

} // namespace devserver
