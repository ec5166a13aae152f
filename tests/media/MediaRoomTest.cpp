/*
 * Takes the whole client through a room, from entering to the end view, and checks sound and stage
 * together. The tests prepare recordings, web files and room state on the server before the client
 * enters, and then change that state or call the client as the room would. Where several sources
 * sound at once, each has its own pitch, which tells the listener who is heard. Leaving has two
 * steps: the mixer is idle at once, and the end view follows when the client's clock has moved on.
 */
#include "RoomFixture.h"
#include "devserver/screen/ScreenShare.h"
#include "screen/Capture.h"

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

class MediaInTheRoom : public RoomFixture
{
protected:
    devserver::Packets toneStream(int pitch, double seconds)
    {
        return probe.flv(Clips::tone(pitch, seconds) + u"-c:a mp3"_s);
    }

    QByteArray toneFile(int pitch)
    {
        // Without the Xing header and the ID3 tag the file is sound frames from its first byte to
        // its last, so copies can follow each other without a break.
        probe.clips.make(u"tone.mp3"_s, Clips::tone(pitch, 1) + u"-write_xing 0 -id3v2_version 0"_s);
        return probe.clips.read(u"tone.mp3"_s);
    }
};

} // namespace

TEST_F(MediaInTheRoom, SoundsFollowTheServerThroughALostConnectionToTheEnd)
{
    // The stream is named after the user whose speaking flag is set below. It repeats forever, so
    // it can still be heard after the reconnection.
    server.streams().publish("7", toneStream(400, 1), devserver::Broadcast::Repeat::Forever);
    server.streams().addRecording("mp3:audio_song", toneStream(600, 100));
    server.streams().addRecording("mp3:note", toneStream(800, 1));
    server.web().serveEndless("/radio", toneFile(1000));
    server.web().serve("/pages/kt2/swf/assets/sounds/2.mp3", toneFile(1200));
    server.room().joinInfo.set("initialAudioPosition", 5);
    server.room().state().set("playBGMusic", Value::Record{{"basicName", "song"}});
    client.enter();
    // The room's initial audio position of 5 becomes the start of the play, and basicName "song"
    // becomes mp3:audio_song.
    EXPECT_THAT(probe.newPlays(), testing::ElementsAre(Play{"mp3:audio_song", 5s}));

    setKey("radioUrl", server.web().address("/radio").toString());
    EXPECT_TRUE(listener.waitToHear(1000));
    call("playAudioChat", {"note"});
    EXPECT_TRUE(listener.waitToHear(800));
    call("playSoundFX", {2});
    EXPECT_TRUE(listener.waitToHear(1200));
    setUser("7", {{"speaking", true}});
    EXPECT_TRUE(listener.waitToHear(400));

    server.media().dropConnections();
    ASSERT_TRUE(waitUntil([&] { return !client.app.nc().isConnected(); }));
    // The client's clock stands still unless the test moves it, so the new connection has to be
    // waited for by advancing.
    ASSERT_TRUE(client.advanceUntil([&] { return client.app.nc().isConnected(); }));
    client.finishJoining();
    // One viewer each means that the client has asked for both streams again and that the plays of
    // the lost connection no longer count.
    EXPECT_EQ(probe.viewers("7"), 1);
    EXPECT_EQ(probe.viewers("mp3:audio_song"), 1);
    listener.forget();
    EXPECT_TRUE(listener.waitToHear(400));
    EXPECT_TRUE(listener.waitToHear(600));

    server.media().callAll("endRoom", {104, "Pat"});
    ASSERT_TRUE(waitUntil([&] { return client.app.isRoomEnding(); }));
    // An effect that had not played out yet may finish; what came over the connection stops at once.
    listener.forget();
    // The probe's staysSilent() would not do here, because it allows no sound at all and the
    // effect at 1200 may still be finishing.
    ASSERT_TRUE(waitUntil([&] { return listener.length() >= 300ms; }));
    for (const int pitch : {400, 600, 800, 1000}) {
        EXPECT_EQ(listener.heard(pitch), 0ms) << pitch;
    }
}

TEST_F(MediaInTheRoom, AMovieJoinedUnderTheCurtainSoundsWhenItRisesAndEndsWithTheRoom)
{
    // With -g 1 every frame is a key frame, so the picture can start at any position.
    const QString picture = u"-f lavfi -i smptehdbars=s=640x360:r=5:d=40 -g 1 -c:a mp3 -c:v flv"_s;
    server.streams().addRecording("talk", probe.flv(Clips::tone(400, 40) + picture));
    server.room().joinInfo.set("initialMoviePosition", 3);
    server.room().state().merge({{"curtain", true},
                                 {"imagesTabNavigatorID", "myMoviePlayer"},
                                 {"movieInfo", Value::Record{{"name", "talk.flv"}, {"state", "PLAYING"}}}});
    client.enter();
    // The stream is asked for while the curtain is still set, at the initial position of 3 s and
    // without the record's .flv ending.
    EXPECT_THAT(probe.newPlays(), testing::ElementsAre(Play{"talk", 3s}));
    ASSERT_TRUE(window.waitFor("videoWindow"));
    EXPECT_TRUE(probe.staysSilent());

    removeKey("curtain");
    client.clock().advance(6s);
    EXPECT_TRUE(listener.waitToHear(400));
    setKey("mp_mouse", Value::Record{{"userID", 7}, {"xr", 0.5}, {"yr", 0.5}});
    EXPECT_TRUE(window.waitFor("moviePointer"));
    // The test picture has a grey bar at its left edge. The point lies there, well away from the
    // pointer in the middle.
    EXPECT_TRUE(hasColour(window.grab("videoContainer"), {40, 40}, QColor(104, 104, 104)));

    setKey("recastPaused", true);
    EXPECT_TRUE(window.waitFor("Paused"));
    window.screenshot("movie-room");
    window.tap("btnExitRoom");
    EXPECT_TRUE(client.app.mixer().isIdle());
    client.clock().advance(2s);
    EXPECT_TRUE(window.waitFor("endRoomView"));
}

TEST_F(MediaInTheRoom, TheStageShowsWhatItShowedUntilTheEndViewAndFallsSilentAtOnce)
{
    // Both recordings last 40 s, so the silence after leaving comes from the exit and not from a
    // recording that has run out.
    server.streams().addRecording(
        "talk", probe.flv(Clips::tone(400, 40) + Clips::colour("red", 40) + u"-g 5 -c:a mp3 -c:v flv"_s));
    server.streams().addRecording("mp3:note", toneStream(800, 40));
    const Capture capture = Capture::load(u"tight32"_s);
    devserver::ScreenShare share(server, capture.settings, capture.messages);
    share.start();
    const Value::Record page{{"url", "https://example.org/page"}};
    server.room().state().merge({{"imagesTabNavigatorID", "myMoviePlayer"},
                                 {"cobrowserInfo", page},
                                 {"movieInfo", Value::Record{{"name", "talk.flv"}, {"state", "PLAYING"}}}});
    client.enter();
    call("playAudioChat", {"note"});
    EXPECT_TRUE(listener.waitToHear(400));
    EXPECT_TRUE(listener.waitToHear(800));
    window.tap("Screen");
    share.sendUpdates();
    // The updates reach the client by way of the server, so both the client and its window have to
    // catch up before the reference picture is taken.
    client.sync();
    window.settle();
    ASSERT_TRUE(window.shows("sharedScreen"));
    const QImage screen = window.grab("sharedScreen");

    window.tap("btnExitRoom");
    EXPECT_TRUE(client.app.mixer().isIdle());
    // Between the exit and the end view the tabs still work, and each must show its last content:
    // the page, the red movie picture and the very same shared screen.
    window.tap("Web");
    EXPECT_TRUE(window.waitFor("https://example.org/page"));
    window.tap("Movie");
    EXPECT_TRUE(window.waitFor("videoWindow"));
    EXPECT_TRUE(hasColour(window.grab("videoContainer"), Qt::red));
    window.tap("Screen");
    EXPECT_FALSE(window.shows("txtNoProjection"));
    EXPECT_EQ(window.grab("sharedScreen"), screen);
    EXPECT_TRUE(probe.staysSilent());

    client.clock().advance(2s);
    EXPECT_TRUE(window.waitFor("endRoomView"));
    EXPECT_TRUE(client.app.mixer().isIdle());
}

TEST_F(MediaInTheRoom, AVideoAsTheEndPageShowsInTheServicesPlayer)
{
    const QString host = client.app.settings().videoWebHost();
    server.room().properties.set("website", host + "/watch?v=a/b&t=5");
    client.enter();
    window.tap("btnExitRoom");
    client.clock().advance(2s);
    ASSERT_TRUE(window.waitFor("endRoomView"));
    // Only the ID is taken from the link: t=5 is dropped, and the slash in a/b becomes %2F so that
    // the ID stays one part of the path.
    EXPECT_TRUE(window.waitForText("http://" + host + "/v/a%2Fb?version=3"));
}
