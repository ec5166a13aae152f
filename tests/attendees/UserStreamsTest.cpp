#include "support/ClientTest.h"

namespace {

/// Keeps the users' fields as the voice manager does, and notes each start and stop.
class NotedStreams final : public UserStreams
{
public:
    void getMicCam(User &user, DeviceKind kind, bool play, int volume) override
    {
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

/// Outlives the client.
struct StreamNotes
{
    NotedStreams streams;
};

} // namespace

class UsersStreams : private StreamNotes, public ClientTest
{
protected:
    void SetUp() override
    {
        client.enter();
        client.components().myUsersManager.setStreams(streams);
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
        client.sync();
        return std::exchange(streams.notes, {}).join(", ");
    }

    const Value::Record camera{{"width", 160}};
};

TEST_F(UsersStreams, FollowVoiceCameraAndAir)
{
    EXPECT_EQ(after("7", {{"role", 2}, {"speaking", true}, {"showingCamera", camera}}), "mic on, cam on");
    EXPECT_TRUE(window.waitFor("videoBox"));
    EXPECT_EQ(after("7", {{"offAir", true}}), "mic off closed, cam off closed");
    EXPECT_FALSE(window.shows("videoBox"));
    EXPECT_EQ(after("7", {{"offAir", false}}), "mic on, cam on");
    EXPECT_EQ(after("7", {{"showingCamera", Value::Record{{"width", 320}, {"videoDetached", true}}}}), "");
    EXPECT_EQ(after("7", {{"showingCamera", false}}), "cam off");

    server.room().users().remove("7");
    EXPECT_EQ(told(), "both off closed, removed 7");
}

TEST_F(UsersStreams, LeaveOutTheOwnUserAndABridgeForTheRecording)
{
    EXPECT_EQ(after(client.userID(), {{"speaking", true}, {"showingCamera", camera}}), "");
    EXPECT_EQ(after("7", {{"isBridge", true}, {"speaking", true}, {"recastOnly", true}}), "");
}

TEST_F(UsersStreams, KeepTheBridgeOpenForItsCaller)
{
    setKey("phoneStatus", Value::Record{{"callerUserID", client.userID()}});
    EXPECT_EQ(after("7", {{"isBridge", true}, {"speaking", true}}), "mic on");
    EXPECT_EQ(after("7", {{"speaking", false}}), "");
}

TEST_F(UsersStreams, RestartOnANewSegmentAndRestWhileTheReplayIsPaused)
{
    setKey("recordInfo", Value::Record{{"recordID", 77}});
    EXPECT_EQ(after("-7", {{"speaking", true}, {"showingCamera", camera}, {"recastStreamID", 0}}),
              "mic on, cam on");
    EXPECT_EQ(after("-7", {{"recastStreamID", 1}}), "both off closed, both on");
    setKey("recastPaused", true);
    EXPECT_EQ(after("-7", {{"speaking", false}}), "");
}

TEST_F(UsersStreams, StayOffForAUserWhomTheSameChangeTookOffTheList)
{
    server.room().properties.set("usersListPreference", 1);
    call("setupRoom", {server.room().properties});
    client.sync();
    client.sync();
    EXPECT_EQ(after("7", {{"role", 1}, {"permissions", 7}}), "");
    EXPECT_EQ(after("7", {{"permissions", 0}, {"speaking", true}}), "removed 7");
}
