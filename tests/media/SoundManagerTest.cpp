/*
 * Calls the sound manager and checks the result by ear and at the server: the listener measures
 * pitch, level and length, and the server tells which streams and files were asked for. The tests
 * set preferences or room state first, because the manager goes by them when it is called. Music
 * and notes are streams, while effects and the radio are fetched from the web server. An idle
 * mixer is the sign that a sound has ended or was never started.
 */
#include "media/SoundManager.h"

#include "MediaFixture.h"

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class SoundManagerTest : public MediaFixture
{
protected:
    QByteArray mp3(int pitch, double seconds)
    {
        // Each call writes the same file again, so the bytes are read back at once and stay good
        // for the caller after the next clip is made.
        probe.clips.make(u"tone.mp3"_s,
                         Clips::tone(pitch, seconds) + u"-b:a 128k -write_xing 0 -id3v2_version 0"_s);
        return probe.clips.read(u"tone.mp3"_s);
    }

    void addMusic(const char *name, int pitch, double seconds)
    {
        server.streams().addRecording(QString::fromUtf8(name),
                                      probe.flv(Clips::tone(pitch, seconds) + u"-c:a mp3"_s));
    }

    bool fallsIdle()
    {
        return waitUntil([this] { return context.mixer().isIdle(); });
    }

    // Waits for the sound to end, so that the peak covers all of it. A sound that goes on looping
    // would fail the wait.
    double peakOf(const QString &id, bool loop)
    {
        listener.forget();
        sounds.playSound(id, loop);
        EXPECT_TRUE(fallsIdle());
        return listener.peak();
    }

    SoundManager sounds{context};
};

QString effectPath(int number)
{
    return u"/pages/kt2/swf/assets/sounds/%1.mp3"_s.arg(number);
}

} // namespace

TEST_F(SoundManagerTest, NotificationsFollowThePreferenceAndOnlyOneLoops)
{
    context.myPreferences().audioNotifications = false;
    sounds.playSound(SoundManager::DING1, true);
    EXPECT_TRUE(context.mixer().isIdle());
    context.myPreferences().audioNotifications = true;

    const double once = peakOf(SoundManager::DING1, false);
    const auto length = listener.length();
    ASSERT_GT(once, 0.05);

    listener.forget();
    sounds.playSound(SoundManager::DING1, true);
    // Output longer than one full ding shows that the sound has begun again.
    ASSERT_TRUE(waitUntil([&] { return listener.length() > length + 200ms; }));
    EXPECT_FALSE(context.mixer().isIdle());
    // A looped ding is twice as loud as a single one.
    EXPECT_NEAR(listener.peak(), 2 * once, 0.01);

    // The second loop is refused: it outlives the first, and ends by itself.
    sounds.playSound(SoundManager::DING1, true);
    sounds.stopLoop();
    EXPECT_FALSE(context.mixer().isIdle());
    EXPECT_TRUE(fallsIdle());
}

TEST_F(SoundManagerTest, AnEffectIsFetchedOnceAndAFailedOneStaysSilent)
{
    server.web().serve(effectPath(3), mp3(400, 0.2));
    for (int round = 0; round < 2; ++round) {
        listener.forget();
        // 0 and NaN name no effect and must not lead to a request. 4 is not on the server, and its
        // failure must not keep 3 from being heard.
        for (const double number : {0.0, qQNaN(), 4.0, 3.0}) {
            sounds.playSoundFX(number);
        }
        ASSERT_TRUE(listener.waitToHear(400));
        EXPECT_NEAR(listener.level(400), Clips::TONE_LEVEL, 0.05);
        ASSERT_TRUE(fallsIdle());
    }
    EXPECT_EQ(server.web().requestsTo(effectPath(3)).size(), 1);
    // Two rounds make two requests in all, one for 3 and one for 4: the failed effect is not asked
    // for again either.
    EXPECT_EQ(server.web().requests().size(), 2);
}

TEST_F(SoundManagerTest, AnEffectLoopsAlsoWhenThatIsAskedWhileItLoads)
{
    server.web().serve(effectPath(3), mp3(500, 0.2));
    sounds.playSoundFX(3);
    // No events run between the two calls, so the file is still loading when the loop is asked
    // for. A sound of 0.2 s can fill more than a second only by repeating.
    sounds.playSoundFX(3, true);
    EXPECT_TRUE(waitUntil([this] { return listener.length() > 1s; }));
    EXPECT_TRUE(listener.waitToHear(500));
    sounds.stopLoop();
    EXPECT_TRUE(fallsIdle());
}

TEST_F(SoundManagerTest, BackgroundMusicStartsWhereTheRoomHasGotTo)
{
    const auto setMusic = [&](const char *name, bool loop) {
        context.state.set(
            "playBGMusic",
            Value::Record{{"basicName", name}, {"loop", loop}, {"position", 10}, {"startTime", 15'000}});
    };
    setMusic("intro", false);
    // The music has not been started yet, so the end of a seek must not start it.
    sounds.recastSeekComplete(75'000);
    EXPECT_THAT(probe.newPlays(), IsEmpty());

    sounds.setInitialAudioPosition(42s);
    sounds.playBGMusic();
    // The initial position of 42 goes before the record's position of 10.
    EXPECT_THAT(probe.newPlays(), ElementsAre(Play{u"mp3:audio_intro"_s, 42s}));
    sounds.recastSeekComplete(75'000);
    // The seek ends at 75 s and the music began at 15 s, so 60 s have passed. Added to the
    // position of 10 they give 70.
    EXPECT_THAT(probe.newPlays(), ElementsAre(Play{u"mp3:audio_intro"_s, 70s}));

    setMusic("clip.mp4", true);
    sounds.setInitialAudioPosition(42s);
    sounds.playBGMusic();
    // Looped music starts at 0 whatever the initial position. That position is spent all the same,
    // so the unlooped piece after it starts at 0 too and not at 42.
    EXPECT_THAT(probe.newPlays(), ElementsAre(Play{u"mp4:audio_clip.mp4"_s, 0s}));
    setMusic("before.mp3", false);
    sounds.playBGMusic();
    EXPECT_THAT(probe.newPlays(), ElementsAre(Play{u"mp3:audio_before"_s, 0s}));
}

TEST_F(SoundManagerTest, MusicWaitsUnderTheCurtainAndLoopsWhole)
{
    addMusic("mp3:audio_loop", 400, 0.3);
    context.state.set("playBGMusic", Value::Record{{"basicName", "loop"}, {"loop", true}});
    context.state.set("curtain", true);
    sounds.playBGMusic();
    probe.settle();
    EXPECT_TRUE(probe.staysSilent());

    // The curtain is still set, so this call alone releases the music.
    sounds.togglePauseBGMusic(false);
    // Each round of the loop is a new play at the server. By the third, two rounds of 300 ms have
    // been heard, and 580 leaves 20 ms for inexact measuring.
    ASSERT_TRUE(waitUntil([&] { return server.streams().plays().size() >= 3; }));
    EXPECT_GE(listener.heard(400), 580ms);

    // A curtain with dontHide does not hold the music back.
    context.state.set("curtain", Value::Record{{"dontHide", true}});
    sounds.playBGMusic();
    listener.forget();
    EXPECT_TRUE(listener.waitToHear(400));

    // Starting the music with its key gone stops what was playing.
    context.state.remove("playBGMusic");
    sounds.playBGMusic();
    EXPECT_TRUE(context.mixer().isIdle());
}

TEST_F(SoundManagerTest, TheRadioIsRestartedAndReadsItsKeyAnew)
{
    server.web().serveEndless(u"/radio"_s, mp3(400, 1));
    // Nothing is served at this address, so the first attempt fails and is logged.
    context.state.set("radioUrl", server.web().address(u"/gone"_s).toString());
    sounds.playRadio();
    ASSERT_TRUE(waitUntil([&] { return probe.timesLogged("Could not play Radio Stream") == 1; }));

    // The key may hold the bare address or a record with a url field. It is changed without a call
    // to playRadio(), so the timed restart must read it.
    context.state.set("radioUrl", Value::Record{{"url", server.web().address(u"/radio"_s).toString()}});
    clock.advance(SoundManager::RADIO_RESET_TIME);
    ASSERT_TRUE(listener.waitToHear(400));
    // The radio plays at 0.4 of full volume.
    EXPECT_NEAR(listener.level(400), 0.4 * Clips::TONE_LEVEL, 0.02);

    context.state.remove("radioUrl");
    sounds.playRadio();
    EXPECT_TRUE(context.mixer().isIdle());
    // The radio's answer has no end, so its connection closes only if the client lets go of it.
    EXPECT_TRUE(waitUntil([&] { return server.web().connectionCount() <= 1; }));
}

TEST_F(SoundManagerTest, StreamedAudioEndsByItself)
{
    addMusic("mp3:note", 400, 0.2);
    sounds.playStream(u"note"_s);
    // A stream that the server does not have must not keep the mixer busy.
    sounds.playStream(u"missing"_s);
    ASSERT_TRUE(listener.waitToHear(400));
    EXPECT_TRUE(fallsIdle());
    EXPECT_EQ(probe.viewers("mp3:note"), 0);
}

TEST_F(SoundManagerTest, StoppingAllSoundsEndsTheLoopTheMusicAndTheRadioButNothingElse)
{
    addMusic("mp3:audio_song", 500, 10);
    server.web().serveEndless(u"/radio"_s, mp3(900, 1));
    context.state.set("playBGMusic", Value::Record{{"basicName", "song"}});
    context.state.set("radioUrl", server.web().address(u"/radio"_s).toString());
    sounds.playBGMusic();
    sounds.playRadio();
    sounds.playSound(SoundManager::DING1, true);
    ASSERT_TRUE(listener.waitToHear(500));
    ASSERT_TRUE(listener.waitToHear(900));
    sounds.stopAllSounds();
    EXPECT_TRUE(context.mixer().isIdle());
    EXPECT_EQ(probe.viewers("mp3:audio_song"), 0);

    // Each of these lasts 10 s, long enough to be heard both before and after the stop.
    addMusic("mp3:audio_hold", 600, 10);
    addMusic("mp3:note", 700, 10);
    server.web().serve(effectPath(1), mp3(800, 10));
    sounds.playECurtainMusic(u"hold"_s, true);
    sounds.playStream(u"note"_s);
    sounds.playSoundFX(1);
    // All three must be sounding before the stop, or one that started late would seem to have
    // outlived it.
    for (const int pitch : {600, 700, 800}) {
        ASSERT_TRUE(listener.waitToHear(pitch)) << pitch;
    }
    sounds.stopAllSounds();
    // One viewer for each of the two streams. The effect is a web file and has none.
    EXPECT_EQ(probe.viewers("mp3:audio_hold") + probe.viewers("mp3:note"), 2);
    // Only what is heard from here on shows that the sounds went on after the stop.
    listener.forget();
    for (const int pitch : {600, 700, 800}) {
        EXPECT_TRUE(listener.waitToHear(pitch)) << pitch;
    }
}
