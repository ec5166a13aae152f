/*
 * Checks the tab that shows a web page chosen by the presenter, whose address arrives in the room
 * state "cobrowserInfo". An address goes one of three ways: a page opens in the web engine, a
 * movie file plays in the client's own player, and anything else gives a message in place of both.
 * Most tests use a stub for the engine, and the last fixture runs the real one. Moving from one
 * address to the next has to hide and silence what was there before.
 */
#include "support/ClientTest.h"
#include "support/Clips.h"
#include "support/HeapPeak.h"
#include "support/Listener.h"

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

// The constructor selects the web tab on the server before it enters, so each test starts with
// that tab open and no address.
class Cobrowser : public ClientTest
{
protected:
    explicit Cobrowser(Window::WebEngine webEngine = Window::WebEngine::Stub)
        : ClientTest({.webEngine = webEngine})
    {
        server.room().state().set("imagesTabNavigatorID", "myCobrowser");
        client.enter();
    }

    // The target is appended as text, so a query such as "?part=2" stays a query.
    QString address(const QString &target) { return server.web().address({}).toString() + target; }
    void browse(const Value &url) { setKey("cobrowserInfo", Value::Record{{"url", url}}); }
};

TEST_F(Cobrowser, ShowsOnlyHttpAndHttpsPages)
{
    window.screenshot("cobrowser-empty");
    for (const char *refused : {"file:///etc/passwd", "javascript:alert(1)", "data:text/html,x",
                                "qrc:/talk.swf", "ftp://example.org/", "example.org"}) {
        // A good page comes first each time, so its disappearance is the work of the refused
        // address. Its own address has ".SWF" only in the query, which does not make it a movie.
        browse("https://example.org/page.html?movie=talk.SWF");
        EXPECT_TRUE(window.waitFor("https://example.org/page.html?movie=talk.SWF"));
        browse(refused);
        EXPECT_FALSE(window.shows("webEngine")) << refused;
        EXPECT_TRUE(window.shows("This page cannot be shown.")) << refused;
    }
    // The scheme is accepted in capitals too.
    browse("HTTP://example.org/");
    EXPECT_TRUE(window.shows("webEngine"));
    removeKey("cobrowserInfo");
    EXPECT_FALSE(window.shows("webEngine"));
    EXPECT_TRUE(window.shows("No web page is being shown yet."));
}

TEST_F(Cobrowser, RefusesAnAddressLongerThanAnyServerTakesAndWeighsItNoMore)
{
    const auto weigh = [this](qsizetype length) {
        // The part in front is 23 characters long, so the address has exactly the length asked
        // for. It is built before the measuring starts and does not count itself.
        const QString url = u"https://example.org/?q="_s + QString(length - 23, u'a');
        browse("https://example.org/");
        const HeapPeak peak;
        browse(url);
        return peak.growth();
    };
    const double ordinary = weigh(10'000);
    EXPECT_TRUE(window.shows("webEngine"));
    // A copy of the long address takes about 2 MB at two bytes a character, so 48 MiB leaves room
    // for some 25 copies but not for work that grows much faster than the address.
    EXPECT_LT(weigh(1'000'000), ordinary + 48 * (1 << 20));
    EXPECT_FALSE(window.shows("webEngine"));
    EXPECT_TRUE(window.shows("This page cannot be shown."));
}

TEST_F(Cobrowser, HidesItsPageWhenToldThatTheRoomEnds)
{
    browse("https://example.org/");
    ASSERT_TRUE(window.waitFor("webEngine"));
    // The state on the server is unchanged here; the call alone has to clear the page.
    client.components().myImagesManager.myCobrowser->roomEndingCleanup();
    EXPECT_FALSE(window.shows("webEngine"));
    EXPECT_TRUE(window.shows("No web page is being shown yet."));
}

TEST_F(Cobrowser, PlaysAMovieFileAtItsOwnSizeUntilAPageReplacesIt)
{
    Clips clips;
    clips.make("talk.swf", Clips::tone(400, 20) + Clips::colour("red", 20) + "-c:a mp3 -ar 44100 -c:v flv");
    server.web().serve("/talk.Swf", clips.read("talk.swf"));
    Listener listener(client.app.mixer());
    browse("http://example.org/");
    // The ending is in mixed case and a query follows it, and this must still be taken for a
    // movie.
    browse(address("/talk.Swf?part=2"));
    EXPECT_FALSE(window.shows("webEngine"));
    EXPECT_TRUE(listener.waitToHear(400));
    // The movie has no width until it has loaded, and the checks of its size and place need one.
    ASSERT_TRUE(waitUntil([&] { return window.item("swfLoader").width() > 0; }));
    EXPECT_TRUE(hasColour(window.grab("swfLoader"), Qt::red));
    const QRectF movie = window.rectOf("swfLoader");
    EXPECT_EQ(movie.size(), QSizeF(160, 120));
    const QRectF tab = Window::rectOf(*window.item("swfLoader").parentItem());
    // The distance is across plus down, so rounding may put the centre off by one pixel in total.
    EXPECT_LE((movie.center() - tab.center()).manhattanLength(), 1);
    window.screenshot("cobrowser-movie");

    browse("http://example.org/");
    EXPECT_FALSE(window.shows("swfLoader"));
    EXPECT_TRUE(window.shows("webEngine"));
    listener.forget();
    ASSERT_TRUE(waitUntil([&] { return listener.length() > 200ms; }));
    // A short rest of the tone may still come through after the change, but less than half of the
    // stretch listened to.
    EXPECT_LT(listener.heard(400), 100ms);
}

TEST_F(Cobrowser, AMovieFileFallsSilentButStaysInSightWhenTheRoomsConnectionEnds)
{
    Clips clips;
    clips.make("talk.swf", Clips::tone(400, 20) + Clips::colour("red", 20) + "-c:a mp3 -ar 44100 -c:v flv");
    server.web().serve("/talk.swf", clips.read("talk.swf"));
    Listener listener(client.app.mixer());
    browse(address("/talk.swf"));
    ASSERT_TRUE(listener.waitToHear(400));
    // Only the connection's end is signalled. The address stays set, so the last picture remains
    // while the sound stops.
    emit client.app.connectionEnded();
    EXPECT_TRUE(client.app.mixer().isIdle());
    EXPECT_TRUE(hasColour(window.grab("swfLoader"), Qt::red));
}

TEST_F(Cobrowser, SaysSoWhenAMovieFileHasNothingToPlay)
{
    // A header, then a background colour, one empty frame and the end.
    server.web().serve("/scripted.swf", QByteArray::fromHex("465753 06 1e000000 7800055f00000fa000 000c 0100"
                                                            "4302ffffff 4000 0000"));
    for (const char *target : {"/scripted.swf", "/missing.swf"}) {
        // Clearing the address first removes the message of the previous round, which would
        // otherwise satisfy the wait below at once.
        browse({});
        ASSERT_TRUE(window.shows("No web page is being shown yet."));
        browse(address(target));
        EXPECT_TRUE(window.waitFor("This file cannot be shown.")) << target;
    }
}

class CobrowserInWebEngine : public Cobrowser
{
protected:
    CobrowserInWebEngine()
        : Cobrowser(Window::WebEngine::Real)
    {
    }

    bool turns(Qt::GlobalColor colour)
    {
        // A real engine has to load and draw the page, hence the long limit.
        return waitUntil([&] { return hasColour(window.grab("iframe"), colour); }, 60s);
    }
};

TEST_F(CobrowserInWebEngine, KeepsItsPageBehindAnotherTabAndReloadsWhenTold)
{
    server.web().serve("/page", "<body style='background:#00ff00'><h1>A page</h1>", "text/html");
    browse(address("/page"));
    ASSERT_TRUE(turns(Qt::green));
    window.screenshot("cobrowser-page");

    // The same address now has a blue page, so the colour tells whether the client has loaded it
    // again.
    server.web().serve("/page", "<body style='background:#0000ff'>", "text/html");
    window.tap("Slides");
    window.tap("Web");
    ASSERT_TRUE(turns(Qt::green));
    // Going to another tab and back made no second request: the page was kept and not fetched
    // again.
    EXPECT_EQ(server.web().requestsTo("/page").size(), 1);

    // The address is the same as before. The record sent with "again" is what makes the page load
    // anew.
    setKey("cobrowserInfo", Value::Record{{"url", address("/page")}, {"again", true}});
    EXPECT_TRUE(turns(Qt::blue));
}
