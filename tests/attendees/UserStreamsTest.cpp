/*
 * Checks which starts and stops of microphone and camera the users' manager orders as the fields
 * of a user's slot change on the server. NotedStreams stands in for the real streams and writes
 * the orders down; after() changes a slot, waits for the client to take in the change list and
 * returns the orders noted since the last look. An empty result therefore means that the change
 * gave no order.
 */
#include "attendees/users/UsersManagerComponent.h"
#include "devserver/Server.h"
#include "support/Printers.h"
#include "support/TestScreen.h"
#include "support/Wait.h"

#include <gtest/gtest.h>

namespace {

/// Keeps the users' fields as the voice manager does, and notes each start and stop.
class NotedStreams final : public UserStreams
{
public:
    void getMicCam(User &user, DeviceKind kind, bool play, int volume) override
    {
        // The kind serves as index into the three names, so their order follows the enumeration.
        // Volume 0 reads "off", and a stream that is not to play adds "closed".
        notes << QStringList{"mic", "cam", "both"}.at(kind) + (volume > 0 ? " on" : " off")
                     + (play ? "" : " closed");
        if (kind != DEVICE_CAM) {
            user.speakingVolume = volume;
        }
        if (kind != DEVICE_MIC) {
            user.manager().updateShowingCamera(user);
        }
        user.streaming = play;
    }

    void removeStream(const QString &userID) override { notes << "removed " + userID; }
    void resetAll() override {}
    MediaStream *streamOf(const QString &) const override { return nullptr; }

    QStringList notes;
};

} // namespace

class UsersStreams : public testing::Test
{
protected:
    void SetUp() override
    {
        context.setUpRoom({{"usersListPreference", 2}});
        context.setMyProfile({{"userID", 100}});
        context.nc().connectTo(server.media().address());
        // Connected before joining, so that the first change list is counted too.
        QObject::connect(&users, &UsersManagerComponent::synchronised, &users, [this] { ++m_changeLists; });
        users.join({});
        ASSERT_TRUE(waitUntil([this] { return m_changeLists > 0; }));
        users.initializeUsersList();
        screen.show(users);
    }

    /// What the streams are told when the fields are merged into the user's slot.
    QString after(const QString &userID, const Value::Record &fields)
    {
        Value::Record slot = server.room().users().data()[userID].toRecord();
        slot.merge(fields);
        server.room().users().set(userID, slot);
        return told();
    }

    QString told()
    {
        // The count is taken on entry, so a change list that was already handled does not satisfy
        // the wait; call this once after each change.
        EXPECT_TRUE(waitUntil([this, before = m_changeLists] { return m_changeLists > before; }));
        return std::exchange(streams.notes, {}).join(", ");
    }

    const Value::Record camera{{"width", 160}};
    devserver::Server server;
    TestScreen screen;
    TestContext &context = screen.context;
    Window &window = screen.window;
    // Declared before the users, who are given it and are destroyed first.
    NotedStreams streams;
    UsersManagerComponent users{context, streams};

private:
    int m_changeLists = 0;
};

TEST_F(UsersStreams, FollowVoiceCameraAndAir)
{
    EXPECT_EQ(after("7", {{"role", 2}, {"speaking", true}, {"showingCamera", camera}}), "mic on, cam on");
    EXPECT_TRUE(window.waitFor("videoBox"));
    EXPECT_EQ(after("7", {{"offAir", true}}), "mic off closed, cam off closed");
    EXPECT_FALSE(window.shows("videoBox"));
    EXPECT_EQ(after("7", {{"offAir", false}}), "mic on, cam on");
    // Another width and a detached video leave the camera on, so no order follows.
    EXPECT_EQ(after("7", {{"showingCamera", Value::Record{{"width", 320}, {"videoDetached", true}}}}), "");
    EXPECT_EQ(after("7", {{"showingCamera", false}}), "cam off");

    server.room().users().remove("7");
    EXPECT_EQ(told(), "both off closed, removed 7");
}

TEST_F(UsersStreams, LeaveOutTheOwnUserAndABridgeForTheRecording)
{
    EXPECT_EQ(after("100", {{"speaking", true}, {"showingCamera", camera}}), "");
    EXPECT_EQ(after("7", {{"isBridge", true}, {"speaking", true}, {"recastOnly", true}}), "");
}

TEST_F(UsersStreams, KeepTheBridgeOpenForItsCaller)
{
    // The ID comes as text here and still matches the own number 100.
    context.state.set("phoneStatus", Value::Record{{"callerUserID", "100"}});
    EXPECT_EQ(after("7", {{"isBridge", true}, {"speaking", true}}), "mic on");
    EXPECT_EQ(after("7", {{"speaking", false}}), "");
}

TEST_F(UsersStreams, MuteTheBridgeForAPresenterWhileAnotherHoldsTheLine)
{
    context.room().iAmPresenter = true;
    context.state.set("phoneStatus", Value::Record{{"callerUserID", 100}});
    after("7", {{"isBridge", true}, {"speaking", true}});
    EXPECT_FALSE(users.getUser("7")->muted);

    context.state.set("phoneStatus", Value::Record{{"callerUserID", 8}});
    after("7", {{"speaking", false}});
    EXPECT_TRUE(users.getUser("7")->muted);
    // Getting the line back does not lift the mute, even with a change to the bridge's slot.
    context.state.set("phoneStatus", Value::Record{{"callerUserID", 100}});
    after("7", {{"speaking", true}});
    EXPECT_TRUE(users.getUser("7")->muted);
}

TEST_F(UsersStreams, RestartOnANewSegmentAndRestWhileTheReplayIsPaused)
{
    context.room().playMode = Constants::PLAY_GROUP;
    EXPECT_EQ(after("-7", {{"speaking", true}, {"showingCamera", camera}, {"recastStreamID", 0}}),
              "mic on, cam on");
    // A new stream ID means other streams, so both are closed before both open again.
    EXPECT_EQ(after("-7", {{"recastStreamID", 1}}), "both off closed, both on");
    context.state.set("recastPaused", true);
    EXPECT_EQ(after("-7", {{"speaking", false}}), "");
}

TEST_F(UsersStreams, StayOffForAUserWhomTheSameChangeTookOffTheList)
{
    context.setUpRoom({{"usersListPreference", 1}});
    EXPECT_EQ(after("7", {{"role", 1}, {"permissions", 7}}), "");
    // Losing the permissions takes the user off the list, so speaking in the same change starts no
    // microphone.
    EXPECT_EQ(after("7", {{"permissions", 0}, {"speaking", true}}), "removed 7");
}
