/*
 * Replays the meeting from recorded streams. Pausing, seeking and rewinding all act on the show's
 * one timeline, so they hold for all its viewers together.
 */
#include "devserver/demo/RecordedShow.h"

#include "devserver/demo/Footage.h"

using namespace Qt::StringLiterals;
using std::chrono::milliseconds;

namespace devserver {

RecordedShow::RecordedShow(Server &server, const Options &options)
    : Show(server, options, true)
{
    // The length is the timestamp of the presenter's last packet, so that stream must not be
    // empty.
    server.room().state().set(u"recordInfo"_s, Value::Record{{"recordID", RECORD_ID},
                                                             {"length", presenter().last().timestamp},
                                                             {"recastAuthorUID", cues::PRESENTER_ID}});
    server.streams().addRecording(u"%1/%2_0"_s.arg(RECORD_ID).arg(cues::PRESENTER_ID), presenter());
    server.media().onCall(u"pauseRecast"_s, [this](Peer &, const CallArguments &) { setPaused(true); });
    server.media().onCall(u"resumeRecast"_s, [this](Peer &, const CallArguments &) { setPaused(false); });
}

void RecordedShow::startShare(milliseconds startTime)
{
    share().startRecorded(QString::number(RECORD_ID), 1, startTime, footage::DESKTOP_FRAME_TIME);
}

void RecordedShow::onCue(const QString &name, const Value &value)
{
    if (name == "skip"_L1) {
        // The chat line goes out before the jump, so viewers read the reason first.
        server().room().say(Room::chatMessage({}, u"The replay skips the poll."_s));
        seek(milliseconds(value.toInt32()));
    } else {
        Show::onCue(name, value);
    }
}

void RecordedShow::updateJoinInfo()
{
    Show::updateJoinInfo();
    // Tells a newcomer how far the replay has come, on top of what Show provides.
    server().room().joinInfo.set("initialRecastPosition", timeline().position().count());
}

void RecordedShow::seek(milliseconds position)
{
    // The timeline moves before the clients are told. Rewinding comes through here too, with
    // position 0.
    timeline().moveTo(position);
    server().media().callAll(u"recastSeekComplete"_s, {position.count()});
}

void RecordedShow::setPaused(bool paused)
{
    timeline().setRunning(!paused);
    server().room().state().set(u"recastPaused"_s, paused);
}

} // namespace devserver
