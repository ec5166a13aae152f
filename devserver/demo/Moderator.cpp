/*
 * Plays the moderator, who reacts to what attendees do. Chat lines and questions put replies into
 * a queue, which a single timer empties one at a time while the moderator is shown as typing.
 * Replies to a presence check are thanked at once, outside the queue.
 */
#include "devserver/demo/Moderator.h"

#include "devserver/demo/Cues.h"

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace devserver {

namespace {

constexpr auto REPLY_TIME = 2s;

constexpr std::array CHAT_REPLIES{
    "Good to have you here, %1!"_L1,
    "Thanks, %1. I have put that in the notes."_L1,
    "Well said, %1 :)"_L1,
};
constexpr std::array ANSWERS{
    "Good question, %1. I will pass it on to Maya."_L1,
    "Maya will write to you about that this week, %1."_L1,
};

} // namespace

Moderator::Moderator(Server &server)
    : m_room(server.room())
    , m_media(server.media())
    , m_typing(server.clock(), REPLY_TIME, Timer::Mode::Once, [this] { sendNextReply(); })
{
    connect(&m_room, &Room::chatted, this, &Moderator::onChat);
    connect(&m_room, &Room::asked, this, &Moderator::onQuestion);
    m_media.onCall(u"presenceManagerResponse"_s,
                   [this](Peer &client, const CallArguments &) { onPresent(client); });
}

void Moderator::checkPresence(std::chrono::seconds showTime)
{
    m_media.callAll(u"pollPresenceManager"_s,
                    {Value::Record{{"showTime", showTime.count()}, {"playAudio", true}, {"size", 0}}});
}

// Only a reply that finds the timer idle starts it. With chat lines at 0 s and 1 s, the first
// answer goes out at 2 s, which restarts the timer, and the second at 4 s.
void Moderator::type(std::function<void()> reply)
{
    m_replies.push_back(std::move(reply));
    if (!m_typing.isActive()) {
        setTyping(true);
    }
}

void Moderator::sendNextReply()
{
    m_replies.front()();
    m_replies.pop_front();
    setTyping(!m_replies.empty());
}

void Moderator::setTyping(bool typing)
{
    m_room.users().setField(QString::number(cues::MODERATOR_ID), u"typing"_s, typing);
    if (typing) {
        m_typing.start();
    }
}

Value::Record Moderator::message(const QString &text, const Value &addressee) const
{
    // The name is escaped because it goes into a chat text that is read as markup.
    return Room::chatMessage(m_room.users().data()[QString::number(cues::MODERATOR_ID)],
                             text.arg(addressee["firstName"].toText().toHtmlEscaped()));
}

void Moderator::onChat(const Value &author)
{
    type([this, author] {
        // The replies take turns, so the fourth chat line gets the first reply again.
        m_room.say(message(CHAT_REPLIES.at(m_chatCount++ % CHAT_REPLIES.size()), author));
    });
}

void Moderator::onQuestion(const Value &author, int questionNo)
{
    type([this, author, questionNo] {
        // The client is looked up only when the answer is due, as it may have left while the
        // moderator typed. The answer is then dropped and its turn is kept for the next question.
        if (Peer *client = m_room.attendee(author["userID"].toText())) {
            Value::Record answer = message(ANSWERS.at(m_answerCount++ % ANSWERS.size()), author);
            answer.merge({{"type", Room::QUESTION_CHAT_TYPE}, {"qNo", questionNo}});
            client->call(u"qnaAnswer"_s, {answer});
        }
    });
}

void Moderator::onPresent(Peer &client)
{
    m_room.say(message(u"Thanks, %1, you are on the list."_s, m_room.profileOf(client)));
}

} // namespace devserver
