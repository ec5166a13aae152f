/*
 * Feeds the movie tool with a presenter's records and checks what it asks of the server, what it
 * shows and what it sounds like. The test movie gives its own position away through colour and
 * pitch, so seeks can be checked by eye and ear. Tests without a recording look only at the
 * positions asked for and at the stream's own figures. The iPad tests cover the hardware surface,
 * the window used in its place, and the embed page of an outside video.
 */
#include "MovieFixture.h"

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

/// Red for four seconds and then blue, with a pitch that tells the second.
QString testMovie()
{
    // The pitch starts at 400 and rises by 100 each second, so 1000 means second 6 and 1100 second
    // 7. The tone is input 0, which is why the filter joins inputs 1 and 2. Frequent key frames
    // let a seek land close to its target.
    return Clips::tone(400, 30, 100) + Clips::colour("red", 4, {320, 180})
           + Clips::colour("blue", 26, {320, 180})
           + u"-filter_complex [1][2]concat -g 5 -c:a mp3 -c:v libx264 -preset ultrafast"_s;
}

class MoviePlayer : public MovieFixture
{
protected:
    using MovieFixture::MovieFixture;

    // The pointers are followed unchecked, so a movie must have been presented before this is
    // called.
    MediaStream &stream() { return *tool.player()->tarvosaMovie(); }
};

class MoviePlayerOnPhone : public MovieFixture
{
protected:
    MoviePlayerOnPhone()
        : MovieFixture("Android", Window::WebEngine::Stub, PHONE_LANDSCAPE)
    {
    }
};

class MoviePlayerOnIOS : public MovieFixture
{
protected:
    MoviePlayerOnIOS()
        : MovieFixture("iPad")
    {
    }
};

} // namespace

TEST_F(MoviePlayer, FollowsThePresenterFromStartToRemoval)
{
    // The record's movies/talk.mp4 is asked for as mp4:video_movies/talk.mp4: an MP4 file gets a
    // prefix and keeps its ending.
    server.streams().addRecording(u"mp4:video_movies/talk.mp4"_s, probe.flv(testMovie()));
    present({{"name", "movies/talk.mp4"}, {"originalName", "a"}, {"type", 1}, {"state", "PAUSED"}});
    ASSERT_TRUE(window.waitFor(u"talk"_s));
    EXPECT_TRUE(showsInTheMiddle(Qt::red));
    EXPECT_TRUE(probe.staysSilent());
    // The window is 2 wider and 30 higher than the clip's 320 by 180.
    EXPECT_EQ(window.rectOf(u"videoWindow"_s).size(), QSizeF(322, 210));

    present({{"state", "PLAYING"}});
    EXPECT_TRUE(listener.waitToHear(400));
    // Position 6 lies in the blue part, which starts at 4 s, and sounds at 400 + 6 * 100 = 1000.
    present({{"position", 6}, {"seekCounter", 1}, {"width", 2000}, {"height", 1000}});
    EXPECT_TRUE(listener.waitToHear(1000));
    EXPECT_TRUE(showsInTheMiddle(Qt::blue));
    // The record's 2000 by 1000 is too large for the window and is shrunk at the same ratio of 2
    // to 1.
    EXPECT_EQ(window.rectOf(u"videoContainer"_s).size(), QSizeF(1014, 507));

    // User 7 points twice, which must move the one pointer and not add a second. User 8's negative
    // xr must leave no pointer.
    for (const auto &[user, xr] : {std::pair{7, 0.9}, {8, -1.0}, {7, 0.25}}) {
        context.state.set("mp_mouse", Value::Record{{"userID", user}, {"xr", xr}, {"yr", 1.0 / 3}});
        tool.handleMouseMove();
    }
    EXPECT_EQ(window.findAll(u"moviePointer"_s).size(), 1);
    // A quarter of the width of 1014 is 253.5, and a third of the height of 507 is 169.
    EXPECT_EQ(window.rectOf(u"moviePointer"_s).topLeft() - window.rectOf(u"videoContainer"_s).topLeft(),
              QPointF(253.5, 169));
    window.screenshot(u"movie"_s);

    withdraw();
    EXPECT_TRUE(window.waitUntilGone(u"videoWindow"_s));
    // The stream has to be given up at the server as well, not just taken off the window.
    EXPECT_EQ(probe.viewers("mp4:video_movies/talk.mp4"), 0);
    EXPECT_TRUE(context.mixer().isIdle());
}

TEST_F(MoviePlayer, StartsAndSeeksAtTheRightPlaces)
{
    tool.setInitialMoviePosition(120s);
    present({{"name", "Clip.FLV"}, {"originalName", "a"}, {"state", "PLAYING"}, {"position", 30}});
    // The ending is dropped whatever its case, and the initial position of 120 goes before the
    // record's 30.
    EXPECT_THAT(probe.newPlays(), ElementsAre(Play{u"Clip"_s, 120s}));
    EXPECT_TRUE(window.shows(u"movieSpinner"_s));
    EXPECT_FALSE(window.shows(u"videoWindow"_s));

    // A new seekCounter with position 0 leads to no new play, while the seeks to 60 and 90 below
    // each lead to one.
    present({{"position", 0}, {"seekCounter", 1}});
    EXPECT_THAT(probe.newPlays(), IsEmpty());
    present({{"position", 60}, {"seekCounter", 2}});
    EXPECT_THAT(probe.newPlays(), ElementsAre(Play{u"Clip"_s, 60s}));
    present({{"position", 90}, {"seekCounter", 3}});
    EXPECT_THAT(probe.newPlays(), ElementsAre(Play{u"Clip"_s, 90s}));
    EXPECT_EQ(stream().time(), 30s);

    present({{"name", "next.mp4"}, {"originalName", "b"}, {"position", 5}});
    // The initial position served the first movie only, so the next one starts at its record's 5.
    EXPECT_THAT(probe.newPlays(), ElementsAre(Play{u"mp4:video_next.mp4"_s, 5s}));
}

// The server has no such movie, so the stream's time stands still while the clock goes on.
TEST_F(MoviePlayer, CatchesUpAndGrowsItsBufferButNotAwayFromAPause)
{
    present({{"name", "a.flv"}, {"state", "PLAYING"}, {"position", 60}});
    probe.newPlays();
    clock.advance(14s);
    // The buffer grows evenly from 1 s to 180 s within 180 s, so 14 s add 14 * 179 / 180, about
    // 13.92.
    EXPECT_NEAR(stream().bufferTime().count(), 1 + 14 * 179.0 / 180, 1e-6);
    clock.advance(1s);
    // After 15 s the movie should be at 60 + 15 = 75 but still stands at 60. It is played anew
    // from 75, and the buffer starts again at 1 s.
    EXPECT_THAT(probe.newPlays(), ElementsAre(Play{u"a"_s, 75s}));
    EXPECT_EQ(
        probe.timesLogged("Catch-up for stream : [a], exp : [75], act : [60], initialMoviePosition : [60], "
                          "latestPlayingPosition : [60]"),
        1);
    EXPECT_EQ(stream().bufferTime(), 1s);

    tool.onRecastPause(true);
    present({{"position", 20}, {"seekCounter", 1}});
    clock.advance(10min);
    // The only play is the seek to 20: ten minutes of pause bring no catch-up. The buffer grows on
    // meanwhile, but not beyond 180 s.
    EXPECT_THAT(probe.newPlays(), ElementsAre(Play{u"a"_s, 20s}));
    EXPECT_TRUE(stream().isPaused());
    EXPECT_NEAR(stream().bufferTime().count(), 180, 1e-6);

    present({{"state", "PAUSED"}});
    tool.onRecastPause(false);
    // The recast's pause and the record's PAUSED hold the stream independently, so lifting the
    // first is not enough.
    EXPECT_TRUE(stream().isPaused());
    present({{"state", "PLAYING"}});
    clock.advance(15s);
    // The time spent paused does not count: 15 s of playing from 20 give 35.
    EXPECT_THAT(probe.newPlays(), ElementsAre(Play{u"a"_s, 35s}));
}

TEST_F(MoviePlayerOnPhone, StartsMutedUnderTheCurtainAndFitsTheRecordsSize)
{
    server.streams().addRecording(u"talk"_s, probe.flv(testMovie()));
    context.state.set("curtain", true);
    present({{"name", "talk.flv"},
             {"displayname", "The launch"},
             {"state", "PLAYING"},
             {"width", 800},
             {"height", 600}});
    ASSERT_TRUE(window.waitFor(u"The launch"_s));
    EXPECT_TRUE(probe.staysSilent());
    // The curtain key is still set here, so it is this call that brings the sound.
    tool.muteForECurtain(false);
    EXPECT_TRUE(waitUntil([&] { return listener.peak() > 0.4; }));

    present({{"state", "PAUSED"}});
    EXPECT_EQ(window.rectOf(u"videoWindow"_s).height(), PHONE_LANDSCAPE.size.height());
    // The record's 800 by 600 decides the ratio, 4 to 3, although the clip itself is 16 to 9.
    EXPECT_EQ(window.rectOf(u"videoContainer"_s).size(), QSizeF(1320, 990));
    window.screenshot(u"movie-phone"_s);
}

TEST_F(MoviePlayerOnIOS, PlaysTheConvertedFileOnTheHardwareSurface)
{
    probe.clips.make(u"talk.mp4"_s, testMovie());
    // Nothing in the name ends the file's address early.
    server.web().serve(u"/MovieConverter/iOS/12/my talk #1?.mp4"_s, probe.clips.read(u"talk.mp4"_s));
    // The file's address is made of this server address, the room's ID and the movie's name.
    context.setUpRoom({{"HTTPServerIP", server.web().address({}).authority()}});
    context.room().roomID = 12;

    present({{"name", "my talk #1?.mp4"}, {"state", "PLAYING"}, {"position", 7}});
    EXPECT_TRUE(listener.waitToHear(1100));
    EXPECT_TRUE(showsInTheMiddle(Qt::blue));
    EXPECT_GE(tool.surfaceStream()->time(), 7.3s);
    // The picture keeps its 320 by 180 and is centred in a window of 1024 by 768: (1024 - 320) / 2
    // = 352 and (768 - 180) / 2 = 294.
    EXPECT_EQ(window.rectOf(u"videoSurface"_s), QRectF(352, 294, 320, 180));
    EXPECT_FALSE(window.shows(u"videoWindow"_s));
    // The file comes from the web server, so no stream is asked for.
    EXPECT_THAT(probe.newPlays(), IsEmpty());

    // The last round leaves the surface paused, so the seek below has to show its red picture
    // without playing.
    for (const bool paused : {true, false, true}) {
        tool.onRecastPause(paused);
        EXPECT_EQ(tool.surfaceStream()->isPaused(), paused);
    }
    present({{"position", 1}, {"seekCounter", 1}});
    EXPECT_TRUE(showsInTheMiddle(Qt::red));

    // The room's end keeps the last picture.
    emit context.connectionEnded();
    EXPECT_TRUE(window.shows(u"videoSurface"_s));
    EXPECT_TRUE(context.mixer().isIdle());
}

TEST_F(MoviePlayerOnIOS, WithoutHardwareVideoShowsTheWindow)
{
    context.setStageVideoAvail(false);
    server.streams().addRecording(u"talk"_s, probe.flv(Clips::colour("red", 2)));
    present({{"name", "talk.flv"}, {"state", "PLAYING"}});
    EXPECT_TRUE(window.waitFor(u"videoWindow"_s));
    EXPECT_TRUE(showsInTheMiddle(Qt::red));
}

TEST_F(MoviePlayerOnIOS, ShowsAnOutsideVideoInItsEmbedPage)
{
    const QString service = "http://"_L1 + context.settings().videoWebHost();
    const auto shownAddress = [&] { return tool.player()->webPage()->url().toString(QUrl::FullyEncoded); };

    present({{"name", "Clip"}, {"type", 2}, {"url", service + "/v/abc?version=3"_L1}, {"position", 1.5}});
    // The ID abc is cut out of the link, whose own query is dropped, and the record's position
    // becomes the start.
    EXPECT_EQ(shownAddress(), service + "/embed/abc?version=4&autoplay=1&start=1.5"_L1);
    EXPECT_EQ(window.item(u"videoWindow"_s).opacity(), 1);
    EXPECT_EQ(window.rectOf(u"webEngine"_s).size(), QSizeF(640, 360));

    present({{"originalName", "b"}, {"url", "../redirect?to=x#"}, {"width", 800}});
    // A url that is not a link is taken as the ID itself. Its slash, question mark, equals sign
    // and hash are escaped, so it stays one part of the embed path.
    EXPECT_EQ(shownAddress(), service + "/embed/..%2Fredirect%3Fto%3Dx%23?version=4&autoplay=1&start=1.5"_L1);
    // With a width alone, the height follows at 16 to 9: 800 gives 450.
    EXPECT_EQ(window.rectOf(u"webEngine"_s).size(), QSizeF(800, 450));

    withdraw();
    // Hiding the page would leave the video loaded, so an empty page takes its place.
    EXPECT_EQ(shownAddress(), context.serviceURL() + "/pages/kt2/empty.html"_L1);
    EXPECT_FALSE(window.shows(u"webEngine"_s));
}
