/*
 * Plays the room for the clients of the media server: lets them in, hands them what they need to
 * set up, and passes on their chat and questions. The constructor hooks it to the server, whose
 * calls and accepted connections drive it from then on. A newcomer gets the room's properties
 * first and the join information once it asks for it. Its profile goes into the shared users
 * object, which later names the author of what it writes. The hooks hold references, so the room
 * and the shared objects must still exist whenever the media server calls them.
 */
#include "devserver/Room.h"

#include "devserver/web/ServicePages.h"

using namespace Qt::StringLiterals;

namespace devserver {

namespace {

// Positions in the list of connect arguments; unscoped, so that they serve as indices directly.
enum ConnectArgument { Profile, Password, LostConnection };

constexpr int GENERAL_CHAT_TYPE = 0;

bool isAttendee(const Peer &peer)
{
    // Not a prefix: through an edge, the origin's address comes first.
    return peer.application().contains("TarvosaVoice3/"_L1);
}

QString userIdOf(const Peer &peer)
{
    return peer.connectArguments()[Profile]["userID"].toText();
}

Value::Record authorship(const Value &author)
{
    return {{"authorName", author["name"]}, {"authorRole", author["role"]}, {"authorUID", author["userID"]}};
}

Value::Record plainRoomProperties()
{
    return {
        {"companyID", ServicePages::COMPANY_ID},
        {"imageTabs", 0b1011111}, // Every tool that has a tab.
        {"imageTabPositions", 0},
        {"audioNotificationPreference", 0},
        {"usersListPreference", 2}, // Everyone sees everyone.
        {"closeRoomAfter", 5},
        {"noSelectText", 0},
        {"listenerBuffer", 0.2},
        {"listenerMaxBufferLength", 2},
        {"nbVideo", 4},
    };
}

} // namespace

Room::Room(MediaServer &media, SharedObjects &objects)
    : properties(plainRoomProperties())
    , m_media(media)
    , m_state(objects[u"roomState_so"_s])
    , m_users(objects[u"users_so"_s])
{
    m_state.set(u"roomActive"_s, true);
    media.setGatekeeper([this](const Peer &peer) { return checkPassword(peer); });
    connect(&media, &MediaServer::clientAccepted, this, &Room::welcome);

    media.onCall(u"readyToConnectToSOs"_s,
                 [this](Peer &client, const CallArguments &) { client.call(u"connectToSOs"_s, {joinInfo}); });
    media.onCall(u"sendMessage"_s, [this](Peer &client, const CallArguments &arguments) {
        onMessage(client, arguments[0].toRecord());
    });
    media.onCall(u"setUsersSOProperty"_s, [this](Peer &, const CallArguments &arguments) {
        m_users.setField(arguments[0].toText(), arguments[1].toText(), arguments[2]);
    });
    // The capture refers to the SharedObjects itself, not to the parameter, so it stays valid
    // after the constructor returns.
    media.onCall(u"setProperty"_s, [&objects](Peer &, const CallArguments &arguments) {
        objects[arguments[0].toText()].set(arguments[1].toText(), arguments[2]);
    });
    media.onCall(u"pauseRecast"_s,
                 [this](Peer &, const CallArguments &) { m_state.set(u"recastPaused"_s, true); });
    media.onCall(u"resumeRecast"_s,
                 [this](Peer &, const CallArguments &) { m_state.set(u"recastPaused"_s, false); });
}

Peer *Room::attendee(const QString &userId) const
{
    for (Peer *client : m_media.clients()) {
        if (isAttendee(*client) && userIdOf(*client) == userId) {
            return client;
        }
    }
    return nullptr;
}

// Read from the shared object rather than the connect arguments, so that changes made through
// "setUsersSOProperty" show.
Value Room::profileOf(const Peer &client) const
{
    return m_users.data()[userIdOf(client)];
}

Value::Record Room::chatMessage(const Value &author, const QString &text)
{
    Value::Record message = authorship(author);
    message.merge({{"text", text}, {"type", GENERAL_CHAT_TYPE}, {"color", "000000"}});
    return message;
}

void Room::say(Value::Record message)
{
    // Ids start at 1 and are not reset by clearChat(), so a later message does not get the id of
    // one taken back.
    message.set("msgID", ++m_lastMessageId);
    m_media.callAll(u"addMessage"_s, {message});
    m_history.append(message);
}

void Room::sendHistory(Peer &client) const
{
    // A copy of each, so that the mark does not get into the stored history.
    for (Value::Record message : m_history) {
        message.set("isHistory", true);
        client.call(u"addMessage"_s, {message});
    }
}

void Room::clearChat()
{
    Value::List ids;
    // Empties the history in the same step; the old list lives until the loop ends. With nothing
    // said, an empty list of ids still goes out.
    for (const Value::Record &message : std::exchange(m_history, {})) {
        ids.append(message["msgID"]);
    }
    m_media.callAll(u"removeMessages"_s, {ids, GENERAL_CHAT_TYPE});
}

std::optional<int> Room::checkPassword(const Peer &peer) const
{
    if (isAttendee(peer) && peer.connectArguments()[Password] != Value(accessPassword)) {
        return AUTHENTICATION_FAILED;
    }
    return std::nullopt;
}

void Room::welcome(Peer &client)
{
    if (!isAttendee(client)) {
        return;
    }
    const QString userId = userIdOf(client);
    m_users.set(userId, client.connectArguments()[Profile]);
    connect(&client, &Peer::closed, this, [this, userId] {
        // The same user may be back on a new connection before the old one is known to be dead.
        if (!attendee(userId)) {
            m_users.remove(userId);
        }
    });

    // Here the join information goes out unasked; the other branch leaves it to
    // "readyToConnectToSOs".
    if (client.connectArguments()[LostConnection].toBool() && rejoin == Rejoin::Resume) {
        client.call(u"updateLostConnectionProfile"_s);
        client.call(u"connectToSOs"_s, {joinInfo});
    } else {
        client.call(u"setupRoom"_s, {properties, Value::List(), Value::Record(), false});
        client.call(u"onUserListCreated"_s);
    }
}

void Room::onMessage(Peer &client, Value::Record message)
{
    const Value author = profileOf(client);
    message.merge(authorship(author));
    if (message["type"].toInt32() != QUESTION_CHAT_TYPE) {
        say(message);
        // Emitted after the message has been sent, so what a listener says in reply gets a later
        // id.
        emit chatted(author);
        return;
    }
    // The client shows the question itself, and a follow-up only when it comes back in the thread.
    if (message["qNo"].isNothing()) {
        client.call(u"updateQnAQuestionNo"_s, {message["tempQNo"], ++m_lastQuestionNo});
    } else {
        client.call(u"qnaAnswer"_s, {message});
    }
    // A new question carries no number of its own, but the branch above has just counted it: the
    // first is reported as 1, and a follow-up with qNo 1 is reported as 1 too.
    emit asked(author, message["qNo"].isNothing() ? m_lastQuestionNo : message["qNo"].toInt32());
}

} // namespace devserver
