/*
 * Plays the script as a live meeting: it publishes the presenter's stream, paces the screen share
 * and passes polls and presence checks on to Poll and Moderator. Cues it does not handle itself go
 * to Show.
 */
#include "devserver/demo/LiveShow.h"

#include "devserver/demo/Footage.h"

using namespace Qt::StringLiterals;

namespace devserver {

LiveShow::LiveShow(Server &server, const Options &options)
    : Show(server, options, false)
    , m_sharePace(std::chrono::ceil<std::chrono::milliseconds>(footage::DESKTOP_FRAME_TIME / options.speed))
    , m_moderator(server)
    , m_poll(server.room())
{
    server.media().onCall(u"instantPollVoted"_s, [this](Peer &client, const CallArguments &arguments) {
        m_poll.vote(this->server().room().profileOf(client)["userID"].toText(), arguments[0].at(0).toInt32());
    });
}

void LiveShow::rewind()
{
    // Tuning in starts the stream's time, which must be the script's even while nobody plays it.
    server().streams().publish(QString::number(cues::PRESENTER_ID), presenter()).tuneIn();
    timeline().moveTo({});
}

void LiveShow::startShare(std::chrono::milliseconds)
{
    share().start();
    share().play(m_sharePace);
}

void LiveShow::onCue(const QString &name, const Value &value)
{
    if (name == "poll"_L1) {
        value.isUndefined() ? m_poll.close() : m_poll.open(value.toList());
    } else if (name == "vote"_L1) {
        // Voters from the script are known by their handle, and attendees by their user id.
        m_poll.vote(value.at(0).toText(), value.at(1).toInt32());
    } else if (name == "results"_L1) {
        m_poll.shareResults();
    } else if (name == "presence"_L1) {
        m_moderator.checkPresence(std::chrono::seconds(value.toInt32()));
    } else {
        Show::onCue(name, value);
    }
}

} // namespace devserver
