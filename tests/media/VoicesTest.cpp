/*
 * Runs a client against the development server and checks which streams it plays, what can be
 * heard or seen and what it logs as attendees change. A test publishes broadcasts under stream
 * names, sets fields of users with setUser, moves the client's clock by hand and then compares
 * probe.newPlays() with the names and start positions it expects. Reading newPlays() also empties
 * it, so a bare call throws away the plays of the setup before the step under test. Sound and
 * pictures arrive in real time and are waited for, whereas retries, checks and delays follow the
 * client's clock.
 */
#include "RoomFixture.h"
#include "attendees/users/User.h"

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class Voices : public RoomFixture
{
protected:
    void SetUp() override { client.enter(); }

    VoiceManagerComponent &voices() { return client.components().myVoiceManager; }
    // Dereferences the manager's answer without a check, so ask only for a user who has a stream
    // at that moment.
    KTNetStream &streamOf(const QString &userID) { return *voices().streamOf(userID); }
    static Play live(const QString &name) { return {name, RtmpStream::LIVE_ONLY}; }

    // One second of tone and colour is repeated forever, so there is something to hear and see
    // however long a test waits. Talkers who speak together need different pitches, as the
    // listener tells them apart by pitch alone.
    void publishTalk(const QString &name, int pitch, const char *colour)
    {
        // A key frame every five frames lets a viewer who joins in the middle of the clip see a
        // picture soon.
        const QString codecs = u"-ar 16000 -c:a libspeex -c:v flv -g 5"_s;
        server.streams().publish(name, probe.flv(Clips::tone(pitch, 1) + Clips::colour(colour, 1) + codecs),
                                 devserver::Broadcast::Repeat::Forever);
    }

    // A record counts as true, which turns the camera on; a plain false in the same field turns it
    // off again.
    const Value::Record camera{{"width", 160}};
    const Value::Record twoQualities{{"speaking", true}, {"s2w", true}, {"nbStreams", 2}};
};

} // namespace

TEST_F(Voices, AreHeardTogetherAndSeenInTheList)
{
    publishTalk("7", 400, "red");
    publishTalk("8", 800, "blue");
    setUser("7", {{"speaking", true}, {"showingCamera", camera}});
    setUser("8", {{"speaking", true}});
    EXPECT_THAT(probe.newPlays(), ElementsAre(live("7"), live("8")));
    EXPECT_TRUE(listener.waitToHear(400));
    EXPECT_TRUE(listener.waitToHear(800));
    EXPECT_TRUE(waitUntil([&] { return hasColour(window.grab("myVideoDisplay"), Qt::red); }));
    client.clock().advance(1s);
    EXPECT_TRUE(streamOf("7").user().actuallySpeaking());
    window.screenshot("voices");

    // The camera keeps the stream open, but whatever sound it still carries is not played.
    setUser("7", {{"speaking", false}});
    // Two ways to fall silent: 7 stops speaking but still shows a camera and keeps its one viewer,
    // while 8 leaves the room and its broadcast loses the last one.
    server.room().users().remove("8");
    EXPECT_EQ(probe.viewers("7"), 1);
    EXPECT_EQ(probe.viewers("8"), 0);
    EXPECT_FALSE(streamOf("7").user().actuallySpeaking());
    EXPECT_TRUE(probe.staysSilent());

    // With neither voice nor camera left there is no reason to keep the stream, so its viewer goes
    // too.
    setUser("7", {{"showingCamera", false}});
    EXPECT_EQ(probe.viewers("7"), 0);
    setKey("curtain", true);
    setUser("7", {{"speaking", true}});
    EXPECT_THAT(probe.newPlays(), ElementsAre(live("7")));
    // The stream's own time must have moved first. Otherwise the silence checked next could be
    // that of a stream that has not begun, not of one that plays unheard behind the curtain.
    ASSERT_TRUE(waitUntil([&] { return streamOf("7").time() > 0.1s; }));
    EXPECT_TRUE(probe.staysSilent());
    voices().setSpeaker(true);
    EXPECT_TRUE(listener.waitToHear(400));
}

TEST_F(Voices, AreNamedAfterTheProfile)
{
    struct Case
    {
        const char *userID;
        Value::Record profile;
        int quality;
        const char *name;
    };
    // A negative ID stands for a recorded user: the minus is dropped and the name becomes
    // recordID/user_stream, so "-7" gives "900/7_0". A live bridge goes by its streamName, and
    // "hd" does not wrap that in "mp4:"; a recorded bridge is named like other recorded users, so
    // "pb9" is ignored. Users 2 and 3 share one profile, and the quality preference alone makes
    // the difference between "2_2" and "3".
    const Case cases[] = {
        {"1", {{"s2w", true}}, KTNetStream::QUALITY_LO, "1_1"},
        {"2", twoQualities, KTNetStream::QUALITY_LO, "2_2"},
        {"3", twoQualities, KTNetStream::QUALITY_AUTO, "3"},
        {"4", {{"s2w", true}, {"format", "h264"}}, KTNetStream::QUALITY_HI, "mp4:4_1.mp4"},
        {"5", {{"hd", true}}, KTNetStream::QUALITY_HI, "mp4:5.mp4"},
        {"6", {{"isBridge", true}, {"streamName", "pb6"}, {"hd", true}}, KTNetStream::QUALITY_HI, "pb6"},
        {"-7", {}, KTNetStream::QUALITY_HI, "900/7_0"},
        {"-8", {{"hd", true}}, KTNetStream::QUALITY_HI, "mp4:900/8_1.mp4"},
        {"-9",
         {{"isBridge", true}, {"streamName", "pb9"}, {"recastStreamID", 0}},
         KTNetStream::QUALITY_HI,
         "900/9_0"},
    };
    setKey("recordInfo", Value::Record{{"recordID", 900}});
    for (const Case &test : cases) {
        client.app.myPreferences().hdVideoQuality = test.quality;
        setUser(test.userID, test.profile);
        // For users 2 and 3 this repeats what their profile has already said. The single play
        // expected below shows that it opens no second stream.
        setUser(test.userID, {{"speaking", true}});
        const auto start = test.userID[0] == '-' ? RtmpStream::LIVE_OR_RECORDED : RtmpStream::LIVE_ONLY;
        EXPECT_THAT(probe.newPlays(), ElementsAre(Play{test.name, start}));
    }
}

TEST_F(Voices, AFailingStreamIsRetriedAtOnceAndThenOnceASecond)
{
    setUser("7", {{"speaking", true}});
    setUser("8", {{"speaking", true}});
    probe.newPlays();
    const auto fail = [&] { server.streams().sendStatus("7", NetStatus::error("NetStream.Play.Failed")); };
    fail();
    EXPECT_THAT(probe.newPlays(), ElementsAre(live("7")));
    // The first failure was answered at once. These two fall within the same second, so they have
    // to wait, and together they bring a single play when the second is over.
    fail();
    fail();
    EXPECT_THAT(probe.newPlays(), IsEmpty());
    client.clock().advance(1s);
    EXPECT_THAT(probe.newPlays(), ElementsAre(live("7")));

    // The warnings of all streams count together.
    const auto warn = [&](int times) {
        for (int warning = 0; warning < times; ++warning) {
            server.streams().sendStatus(warning % 2 ? "8" : "7",
                                        NetStatus::notice("NetStream.Play.InsufficientBW"));
        }
        client.sync();
    };
    // Six warnings are three for each stream, yet they suffice for the log line, which a count
    // kept per stream would have to reach with three.
    warn(6);
    EXPECT_EQ(probe.timesLogged("Received insufficient bandwidth event."), 1);
    // Five more do not bring a second line, as the last check of this test shows.
    warn(5);
    // The latest retry was made at this very clock time, so this failure has to wait for its
    // second. The user stops speaking before that, and the pending retry must be dropped with the
    // voice.
    fail();
    setUser("7", {{"speaking", false}});
    client.clock().advance(5s);
    EXPECT_THAT(probe.newPlays(), IsEmpty());
    EXPECT_EQ(probe.timesLogged("Received insufficient bandwidth event."), 1);
}

TEST_F(Voices, OnlyAnUnknownDataMessageIsLoggedAsAnError)
{
    using devserver::packets::data;
    server.streams().publish("7",
                             {data(0, "onMetaData", {}), data(0, "onFI", {}), data(0, "onSurprise", {})});
    setUser("7", {{"speaking", true}});
    // The unknown message is sent last, so once it is logged the two known ones have been dealt
    // with, and a count of one shows that neither of them was taken for an error.
    EXPECT_TRUE(waitUntil([this] { return probe.timesLogged("unknown data message onSurprise") == 1; }));
    EXPECT_EQ(probe.timesLogged("[KTNetStream] An async error occured: "), 1);
}

TEST_F(Voices, AnEmptyBufferLowersTheQualityUnlessTheUserHasStopped)
{
    // A tenth of a second of sound against a buffer of a quarter of a second, so the stream soon
    // has nothing left to play.
    const devserver::Packets word = probe.flv(Clips::tone(400, 0.1) + u"-c:a mp3"_s);
    const auto runEmpty = [&](const QString &userID) {
        // Set again for each user, because the run before has left the preference at low and the
        // wait below would end at once. High quality is also what makes the client ask for the
        // "_1" stream.
        client.app.myPreferences().hdVideoQuality = KTNetStream::QUALITY_HI;
        server.streams().publish(userID + "_1", word);
        setUser(userID, {{"listenerBuffer", 0.25}, {"s2w", true}, {"nbStreams", 2}});
        setUser(userID, {{"speaking", true}});
        // A failed ASSERT leaves just this lambda, not the test, and compiles here because the
        // lambda returns nothing.
        ASSERT_TRUE(
            waitUntil([&] { return client.app.myPreferences().hdVideoQuality == KTNetStream::QUALITY_LO; }));
        EXPECT_EQ(probe.viewers(userID + "_1"), 0);
    };
    runEmpty("7");
    runEmpty("8");
    // Both streams now wait to be played again in low quality. Stopping cancels the wait of 8, so
    // that "7_2" is the one play left.
    setUser("8", {{"speaking", false}});
    probe.newPlays();

    // The wait lasts 1250 ms: one millisecond less brings nothing.
    client.clock().advance(1249ms);
    EXPECT_THAT(probe.newPlays(), IsEmpty());
    client.clock().advance(1ms);
    EXPECT_THAT(probe.newPlays(), ElementsAre(live("7_2")));
}

TEST_F(Voices, AStreamThatStaysBehindIsPlayedAnew)
{
    // Published without packets, so the sound comes from the loop below and arrives all at once.
    devserver::Broadcast &broadcast = server.streams().publish("7");
    setUser("7", {{"speaking", true}});
    probe.newPlays();
    // A minute of sound at once, as after a stalled network.
    for (const RtmpMessage &packet : probe.flv(Clips::tone(400, 60) + u"-ar 11025 -c:a mp3"_s)) {
        broadcast.send(packet);
    }
    client.sync();

    // One bad check is not enough. The stream is played anew at the second, half a minute after
    // the sound came.
    client.clock().advance(15s);
    EXPECT_THAT(probe.newPlays(), IsEmpty());
    client.clock().advance(15s);
    EXPECT_THAT(probe.newPlays(), ElementsAre(live("7")));
    EXPECT_EQ(probe.timesLogged("listenerMaxBufferLength = 3\r"), 1);
    // The new play starts with an empty buffer, so the minute that had piled up is gone.
    EXPECT_EQ(streamOf("7").bufferLength(), 0s);
}

// The publisher began long before the attendee came, and a restart does not set its time back. A network
// that stalls and then delivers a minute at once keeps the stream behind at every check.
TEST_F(Voices, AnOldBroadcastThatStaysBehindIsPlayedAnewAtThreeChecksOfFour)
{
    devserver::Broadcast &broadcast = server.streams().publish("7");
    setUser("7", {{"speaking", true}});
    probe.newPlays();
    const devserver::Packets minute = probe.flv(Clips::tone(400, 60) + u"-ar 11025 -c:a mp3"_s);
    quint32 publishedFor = 1'400'000;
    QList<int> restarts;
    for (int check = 1; check <= 8; ++check) {
        // Each packet is copied, since its timestamp is changed while the same minute serves again
        // in the next round. Round 1 starts at 1'400'000 ms, round 2 at 1'460'000.
        for (RtmpMessage packet : minute) {
            packet.timestamp += publishedFor;
            broadcast.send(packet);
        }
        publishedFor += 60'000;
        client.sync();
        client.clock().advance(KTNetStream::CHECKBANDWIDTH_INTERVAL);
        if (probe.newPlays().contains(live("7"))) {
            restarts.append(check);
        }
    }
    EXPECT_THAT(restarts, ElementsAre(2, 3, 4, 6, 7, 8));
    // Two such lines for six restarts: the others happen on a different verdict and do not log
    // this.
    EXPECT_EQ(probe.timesLogged("delay is growing too fast! LD1 = "), 2);
}

TEST(DelayCheck, RestartsAtEverySecondBadCheckButNotAtTheLimits)
{
    // A reading is "x" over the limit, "=" at it, or "0" with an empty buffer; a verdict "D" delay or "A"
    // age.
    const auto verdicts = [](const QByteArray &readings, DelayCheck::Seconds age) {
        // One check judges the whole row of readings, because a verdict depends on the readings
        // before it.
        DelayCheck check;
        QByteArray result;
        for (const char reading : readings) {
            const DelayCheck::Verdict verdict =
                check.judge({reading == 'x' ? 4s : 3s, reading == '0' ? 0s : 1s, 3s, age});
            // The verdict's number picks the letter, so the order of the enumerators matters: no
            // restart, delay, age.
            result += ".DA"[static_cast<int>(verdict)];
        }
        return result;
    };
    // A pair of "x" restarts and begins the count anew, hence ".D.D". An "=" clears the count, so
    // the "x" on either side of it never make a pair. A "0" leaves the count as it is, and the "x"
    // before and after it do. An age exactly at the threshold gives no "A".
    EXPECT_EQ(verdicts("xxxx=x=x0x", DelayCheck::AGE_THRESHOLD), ".D.D.....D");
}

// The server has none of these recordings, so their time stands still while the clock goes on.
TEST_F(Voices, RecordedUsersFollowTheReplayAndLiveOnesDoNot)
{
    setKey("recordInfo", Value::Record{{"recordID", 900}});
    client.app.room().initialRecastPosition = 65'000;
    setUser("5", {{"speaking", true}});
    setUser("-6", {{"recastStreamID", 0}, {"speaking", true}});
    setUser("-6", {{"speaking", false}});
    probe.newPlays();
    // The stream ID picks the start time from the list: stream 1 began at 20'000 ms and the replay
    // stands at 65'000, so it is played from 45 s.
    setUser("-7",
            {{"recastStreamID", 1}, {"recastStreamStartTimes", Value::List{0, 20'000}}, {"speaking", true}});
    EXPECT_THAT(probe.newPlays(), ElementsAre(Play{"900/7_1", 45s}));

    // Nothing has played, so the buffer has not grown.
    client.clock().advance(14s);
    EXPECT_EQ(streamOf("-7").bufferTime(), 1s);
    // After 15 s the replay expects second 60 while the stream still stands at 45, so it is played
    // again from where it should be.
    client.clock().advance(1s);
    EXPECT_THAT(probe.newPlays(), ElementsAre(Play{"900/7_1", 60s}));
    EXPECT_EQ(probe.timesLogged("[900/7_1], exp : [60], act : [45], initialPlayingPosition : [45]"), 1);

    setKey("recastPaused", true);
    EXPECT_TRUE(streamOf("-7").isPaused());
    EXPECT_FALSE(streamOf("5").isPaused());
    // Time spent paused does not count: the next position is 60 + 15 = 75 s, not 95.
    client.clock().advance(20s);
    removeKey("recastPaused");
    client.clock().advance(15s);
    EXPECT_THAT(probe.newPlays(), ElementsAre(Play{"900/7_1", 75s}));

    // The replay now stands before the stream's start, 10'000 against 20'000 ms, and the negative
    // offset becomes 0.
    call("recastSeekComplete", {10'000});
    EXPECT_THAT(probe.newPlays(), ElementsAre(Play{"900/7_1", 0s}));

    // The server says that it has no such recording. Asked again, it would say so again.
    EXPECT_TRUE(waitUntil([&] {
        return probe.timesLogged("[VoiceManager] An error has occurred: NetStream.Play.StreamNotFound") >= 4;
    }));
    EXPECT_EQ(probe.timesLogged("Attempting to reconnect to stream -"), 0);
    EXPECT_THAT(probe.newPlays(), IsEmpty());
}

TEST_F(Voices, APhoneBridgeIsLiftedBetweenSilenceAndFullVolume)
{
    setUser("7", {{"isBridge", true}, {"speaking", true}});
    setUser("8", {{"speaking", true}});
    KTNetStream &bridge = streamOf("7");
    EXPECT_EQ(bridge.volume(), 1);
    for (KTNetStream *stream : {&bridge, &streamOf("8")}) {
        stream->setNormalVolume(0.5);
    }
    // The bridge gets the fourth root of the normal volume, 0.5 to the power of 0.25, which leaves
    // 0 and 1 where they are.
    EXPECT_NEAR(bridge.volume(), 0.8409, 1e-4);
    EXPECT_EQ(streamOf("8").volume(), 0.5);

    voices().setSpeaker(false);
    EXPECT_EQ(bridge.volume(), 0);
    voices().setSpeaker(true);
    // The lift starts from the normal volume again. Applied to the volume already lifted, it would
    // give about 0.958.
    EXPECT_NEAR(bridge.volume(), 0.8409, 1e-4);
}

TEST_F(Voices, FallSilentAtTheEndOfTheRoomWhileTheCamerasKeepTheirLastPictures)
{
    publishTalk("7", 400, "red");
    setUser("7", {{"speaking", true}, {"showingCamera", camera}});
    // Sound and picture must both have arrived before the exit, or the silence and the last
    // picture checked below would prove nothing.
    EXPECT_TRUE(listener.waitToHear(400));
    EXPECT_TRUE(waitUntil([&] { return hasColour(window.grab("myVideoDisplay"), Qt::red); }));

    window.tap("btnExitRoom");
    EXPECT_TRUE(probe.staysSilent());
    client.clock().advance(1999ms);
    EXPECT_TRUE(hasColour(window.grab("myVideoDisplay"), Qt::red));
}
