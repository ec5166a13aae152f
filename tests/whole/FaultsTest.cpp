// The demo room playing in full while the connection, the server and the data misbehave. Each fault must end
// in a live room or a plain message.

#include "core/room/RoomProtocol.h"
#include "core/room/RoomStateDispatch.h"
#include "support/Printers.h"
#include "support/Wait.h"
#include "whole/FullRoom.h"
#include "whole/RandomValues.h"

using namespace std::chrono_literals;
using testing::Values;

namespace {

/// Counts what attendees send, and cuts every connection once, at the chosen message. The server has done
/// what that message asked, and hears nothing after it.
class LineCutter : public QObject
{
public:
    static constexpr int AT_THE_WELCOME = 0;

    // The cutter must not outlive the media server, which its handlers hold by reference. Being
    // the context of both connections, it can itself go first.
    explicit LineCutter(devserver::MediaServer &media)
    {
        connect(&media, &devserver::MediaServer::clientAccepted, this, [this, &media](devserver::Peer &peer) {
            // Cuts before the client has said anything, a moment that no count of messages can
            // reach.
            if (m_cutAt == AT_THE_WELCOME) {
                cut(media);
            }
            connect(&peer, &devserver::Peer::received, this, [this, &media] {
                // One count runs over all connections since cutAt(), so messages sent after a
                // reconnect go on from the old number.
                if (++m_count == m_cutAt) {
                    cut(media);
                }
            });
        });
    }

    // To be called before the join it is meant for. The count starts anew, so the number is a
    // place within that join.
    void cutAt(int message)
    {
        m_count = 0;
        m_cutAt = message;
    }
    int count() const { return m_count; }

private:
    void cut(devserver::MediaServer &media)
    {
        // Disarmed before the drop: the client comes back at once, and a cut still set for the
        // welcome would hit each new connection as well.
        m_cutAt = NEVER;
        media.dropConnections();
    }

    static constexpr int NEVER = -1;
    int m_count = 0;
    int m_cutAt = NEVER;
};

class FaultsOverEither : public FullRoom, public testing::WithParamInterface<Protocol>
{
protected:
    FaultsOverEither()
        : FullRoom(10)
    {
        // Settled before any test signs on, since the way to connect is chosen during the join.
        allow(GetParam());
    }
};

TEST_P(FaultsOverEither, ACutAtAnyStepOfTheJoinEndsInTheRoom)
{
    LineCutter cutter(server.media());
    enter();
    // Read before isLive() lets more time pass, so that it covers the join and the short while
    // enter() adds, but not later traffic.
    const int joinLength = cutter.count();
    ASSERT_TRUE(isLive("first"));
    leave();

    // Both ends are included: a join of 12 messages is tried 13 times, once cut at the welcome and
    // once after each message. Each round leaves the room, so the next one starts from a full
    // join.
    for (int step = LineCutter::AT_THE_WELCOME; step <= joinLength; ++step) {
        SCOPED_TRACE(testing::Message() << "cut at message " << step << " of " << joinLength);
        cutter.cutAt(step);
        enter();
        ASSERT_TRUE(isLive(QString("after a cut at %1").arg(step)));
        leave();
    }
}

TEST_P(FaultsOverEither, ACutInMidShareLeavesTheScreenLive)
{
    enter();
    ASSERT_TRUE(runUntil([&] { return tab() == "myLiveImage" && window.shows("sharedScreen"); }));
    server.media().dropConnections();
    ASSERT_TRUE(isLive("back to the share"));
    // A live chat alone would not show this: the share has to be picked up again by a client that
    // missed its start.
    EXPECT_TRUE(runUntil([&] { return window.shows("sharedScreen"); }));
}

INSTANTIATE_TEST_SUITE_P(Over, FaultsOverEither, Values(Protocol::Rtmp, Protocol::Rtmpt),
                         [](const auto &info) { return info.param == Protocol::Rtmp ? "Rtmp" : "Rtmpt"; });

class Faults : public FullRoom
{
protected:
    Faults()
        : FullRoom(20)
    {
    }

    /// The server may well have asked for the end of the room. That is said plainly, and the next link
    /// enters.
    void enterAgainIfEnded(const QString &cause)
    {
        // Still in a room that isn't ending, so there is nothing to do. A client that is merely
        // reconnecting may pass here too.
        if (client.app.currentRoom() && !client.app.isRoomEnding()) {
            return;
        }
        ASSERT_TRUE(runUntil([&] { return window.shows("endRoomView"); })) << cause.toStdString();
        client.clock().advance(1s);
        enter();
    }
};

TEST_F(Faults, AServerThatRestartsTakesTheClientBack)
{
    enter();
    ASSERT_TRUE(isLive("before"));
    server.restart();
    EXPECT_TRUE(isLive("after the restart"));
}

TEST_F(Faults, TheEndOfTheRoomSilencesEveryActivity)
{
    // Each entry tells when its activity has begun, so that the room is ended in the midst of it.
    // The curtain can be up while the slides' tab is chosen, hence the second condition for the
    // slides.
    const std::pair<const char *, std::function<bool()>> activities[] = {
        {"curtain", [&] { return roomState().contains("curtain"); }},
        {"slides", [&] { return tab() == "mySlideShow" && !roomState().contains("curtain"); }},
        {"poll", [&] { return roomState().contains("runningInstantPoll"); }},
        {"whiteboard", [&] { return tab() == "myWhiteBoard"; }},
        {"screen", [&] { return tab() == "myLiveImage"; }},
        {"movie", [&] { return tab() == "myMoviePlayer"; }},
        {"co-browser", [&] { return tab() == "myCobrowser"; }},
        {"notes", [&] { return tab() == "myNotes"; }},
    };
    for (const auto &[activity, isGoingOn] : activities) {
        SCOPED_TRACE(activity);
        enter();
        ASSERT_TRUE(runUntil(isGoingOn));
        server.media().callAll("endRoom", {104, "Tom"});
        ASSERT_TRUE(runUntil([&] { return window.showsText("The meeting has been ended by Tom."); }));
        ASSERT_TRUE(
            waitUntil([&] { return !client.app.currentRoom() && server.media().clients().isEmpty(); }));
        // A minute lets single timers run out. What is left then repeats or waits longer, and so
        // belongs to something that outlived the room.
        client.clock().advance(1min);
        EXPECT_FALSE(client.clock().hasTimers());
        // The room's streams end with it; a notification that had begun, such as the announcement's, may
        // play out.
        EXPECT_TRUE(waitUntil([&] { return client.app.mixer().isIdle(); }));
    }
}

TEST_F(Faults, RandomValuesInEveryKeySlotAndCallLeaveTheRoomWorking)
{
    // The fixed seed draws the same numbers in each run, so a failing round can be repeated.
    RandomValues random(20261229);
    enter();
    // Asked for after enter(), because the list is made from the client's room.
    const QStringList calls = protocol::serverCalls(client.room()).names();
    const QStringList keys = dispatch::handledKeys();
    std::map<QString, Value::Record> original;
    for (const QString &objectName : server.objects().names()) {
        original[objectName] = server.object(objectName).data();
    }
    for (int round = 0; round < 150; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        for (const QString &objectName : server.objects().names()) {
            devserver::SharedObject &object = server.object(objectName);
            // A copy of the keys, as set() changes the object while the loop runs.
            QStringList names = object.data().keys();
            if (objectName == "roomState_so") {
                // Adds the keys the client would act on even if the room has not set them yet. One
                // that is already set is then listed twice and drawn for twice.
                names += keys;
            }
            for (const QString &slot : names) {
                if (random.chance(25)) {
                    object.set(slot, random.mutation(object.data()[slot]));
                }
            }
        }
        const QString &call = calls[random.below(calls.size())];
        // The call goes out both ways a client can receive one: directly, and through the shared
        // state.
        server.media().callAll(call, random.arguments());
        server.room().state().send(call, random.arguments());
        client.syncUnlessCut();
        client.clock().advance(100ms);
        enterAgainIfEnded(call);
    }
    // The last round may have entered anew or left something on its way, so its effects are
    // settled once more before the values are restored.
    client.syncUnlessCut();
    client.clock().advance(100ms);
    enterAgainIfEnded("the last call");

    // Once the values are sound again, so is the room.
    for (const auto &[objectName, data] : original) {
        server.object(objectName).replace(data);
    }
    EXPECT_TRUE(isLive("still here"));
}

} // namespace
