/*
 * Drives a client against a development server that serves slide pictures and keeps the room's
 * state. The tests write ss_fileInfo and ss_curLocation on the server, wait until the window shows
 * an expected colour, and check the picture requests that the server has recorded. The annotation
 * tests put a shape into the shared object wb2_so and compare where it lands with the yellow
 * quarter of the slide. The last two tests call the functions for converter servers directly,
 * without a client.
 */
#include "stage/slides/ConverterServers.h"
#include "support/ClientTest.h"
#include "support/Clips.h"

#include <QPainter>
#include <QRandomGenerator>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using testing::ElementsAre;

class SlideShow : public ClientTest
{
protected:
    using ClientTest::ClientTest;

    /// Its top left quarter is yellow.
    static QImage slide(Qt::GlobalColor colour, QSize size = {800, 600})
    {
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(colour);
        // The temporary painter ends with this statement, so nothing is still painting on the
        // picture when it is returned.
        QPainter(&picture).fillRect(QRect({}, size / 2), Qt::yellow);
        return picture;
    }

    /// A filled black rectangle from the board's corner.
    static QString blackRectangle(int width, int height)
    {
        return u"Ann~&RE~&0~&0~&%1~&%2~&1~&0~&0"_s.arg(width).arg(height);
    }

    /// The box around the pixels of that colour on the slide.
    QRect areaOf(const QColor &colour)
    {
        const QImage picture = window.grab("imgSlide");
        QRect area;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                // Uniting with a null rectangle changes nothing, so the box grows at exact matches
                // alone. Pixels blended at an edge do not count, and the box stays empty if the
                // colour is nowhere.
                area |= picture.pixel(x, y) == colour.rgb() ? QRect(x, y, 1, 1) : QRect();
            }
        }
        return area;
    }

    bool comesToShow(Qt::GlobalColor colour)
    {
        return waitUntil([&] {
            // A hidden slide gives a null picture, in which no pixel is valid, so hasColour() is
            // false. The point lies 20 pixels past the centre because the yellow quarter ends
            // there.
            const QImage picture = window.shows("imgSlide") ? window.grab("imgSlide") : QImage();
            return hasColour(picture, picture.rect().center() + QPoint(20, 20), colour);
        });
    }

    void goTo(int index) { setKey("ss_curLocation", Value::Record{{"slide", index}}); }

    QList<devserver::WebRequest> requests()
    {
        QList<devserver::WebRequest> all = server.web().requests();
        all.removeIf([](const auto &request) { return !request.path.startsWith("/pptShow/"); });
        return all;
    }

    bool hasGivenUp(int times)
    {
        // The count has to match exactly: one message too many makes the wait fail just as one too
        // few does.
        return waitUntil([&] { return client.app.log().text().count("Could not load ppt.") == times; });
    }

    Value::Record talk = server.serveSlides("talk", {slide(Qt::red), slide(Qt::green), slide(Qt::blue)});
    devserver::SharedObject &annotations = server.object("wb2_so");
};

TEST_F(SlideShow, FollowsThePresenterFromSlideToSlideAndFromFileToFile)
{
    server.room().state().set("ss_curLocation", Value::Record{{"slide", 1}});
    server.room().state().set("ss_fileInfo", talk);
    client.enter();
    ASSERT_TRUE(comesToShow(Qt::green));

    // The three changes that follow name the same slide again, something that is no number, and
    // nothing at all. None may cause a request, so after goTo(0) the count is up by one.
    const qsizetype atFirst = requests().size();
    setKey("ss_curLocation", Value::Record{{"slide", 1}, {"again", true}});
    setKey("ss_curLocation", Value::Record{{"slide", "none"}});
    removeKey("ss_curLocation");
    goTo(0);
    ASSERT_TRUE(comesToShow(Qt::red));
    EXPECT_EQ(requests().size(), atFirst + 1);

    // The location is still slide 0, so the new file's picture is requested without another move.
    setKey("ss_fileInfo", server.serveSlides("other", {slide(Qt::cyan)}));
    ASSERT_TRUE(comesToShow(Qt::cyan));

    // With no file a move requests nothing, and the count stays at the two pictures loaded since
    // the baseline.
    removeKey("ss_fileInfo");
    goTo(2);
    EXPECT_TRUE(window.shows("lblNoSlide"));
    EXPECT_FALSE(window.shows("imgSlide"));
    EXPECT_EQ(requests().size(), atFirst + 2);
    window.screenshot("slides-empty");
}

TEST_F(SlideShow, NamesItsPicturesByVersionAndRoomOnTheDefaultServers)
{
    // Slide index 3 gives the 4 in each name. Without a version the name is thumb4.jpg, with 3.5
    // it is image4.jpg, and with 4, even as a string, Slide4.PNG. A source room of 0 counts as
    // none, and 7'000'000 must be written out in full, without an exponent. In the last name "%1"
    // becomes "%251", while "%20", already a whole escape, stays as it is.
    const struct
    {
        Value::Record fileInfo;
        const char *target;
        bool annotated;
    } cases[] = {
        {{{"fileName", "a"}}, "345/a/thumb4.jpg", false},
        {{{"fileName", "b"}, {"version", 3.5}, {"sourceRoomID", 0}}, "345/b/image4.jpg", false},
        {{{"fileName", "c"}, {"version", "4"}, {"sourceRoomID", 7'000'000}}, "7000000/c/Slide4.PNG", true},
        {{{"fileName", "why? #1 %1 é%20"}}, "345/why%3F%20%231%20%251%20%C3%A9%20/thumb4.jpg", false},
    };
    Clips clips;
    slide(Qt::red).save(clips.folder() + "/slide.jpg");
    // Every path gets the same red picture, so the colour says that a slide has loaded and the
    // request's target says which one.
    server.web().serve("/pptShow/*", clips.read("slide.jpg"));
    client.enter();
    goTo(3);
    for (const auto &[fileInfo, target, annotated] : cases) {
        setKey("ss_fileInfo", fileInfo);
        ASSERT_TRUE(comesToShow(Qt::red));
        client.sync();
        EXPECT_EQ(requests().last().target, "/pptShow/KT3/ready/"_ba + target);
        // The client joins the object for annotations with the version 4 file alone, and shows up
        // there as its one member.
        EXPECT_EQ(annotations.memberCount(), annotated ? 1 : 0) << target;
    }
}

TEST_F(SlideShow, GivesEachServerThreeAttemptsAndStartsOverAtTheNextSlide)
{
    // Both names lead to the same server, which tells them apart by the host header.
    const auto host = [&](const char *name) {
        return Value::Record{{"ip", u"%1.localhost:%2"_s.arg(name).arg(server.web().port())}};
    };
    talk.set("converterServers", Value::List{host("a"), host("b")});
    server.web().serve("/pptShow/KT3/ready/345/talk/Slide2.PNG", "no picture");
    client.enter();
    goTo(0);
    setKey("ss_fileInfo", talk);
    ASSERT_TRUE(comesToShow(Qt::red));

    goTo(1);
    ASSERT_TRUE(hasGivenUp(1));
    EXPECT_TRUE(client.app.log().text().contains("Length of pptServers = 2"));
    EXPECT_FALSE(window.shows("imgSlide"));
    goTo(2);
    ASSERT_TRUE(comesToShow(Qt::blue));

    // The list of a later file is not used.
    setKey("ss_fileInfo", server.serveSlides("empty", {}));
    ASSERT_TRUE(hasGivenUp(2));
    QByteArray hosts;
    for (const devserver::WebRequest &request : requests()) {
        hosts += request.headers["host"].front();
    }
    // The order is drawn once and then kept. If a comes first: one request for slide 0, three to
    // each server for slide 1, one for slide 2, and again three to each for the empty file, which
    // makes a, aaabbb, a, aaabbb.
    EXPECT_THAT(hosts.toStdString(), testing::AnyOf("aaaabbbaaaabbb", "bbbbaaabbbbaaa"));
}

TEST_F(SlideShow, ASlowSlideNeverReplacesALaterOne)
{
    server.web().respond("/pptShow/KT3/ready/345/talk/Slide1.PNG",
                         {.delivery = devserver::WebResponse::Delivery::Never});
    client.enter();
    goTo(0);
    setKey("ss_fileInfo", talk);
    // The request must have reached the server before the next move, or there would be no slow
    // answer to overtake.
    ASSERT_TRUE(waitUntil([&] { return requests().size() == 1; }));
    EXPECT_FALSE(window.shows("lblNoSlide"));

    goTo(1);
    ASSERT_TRUE(comesToShow(Qt::green));
    // Had the first request lived on, it would now fail and take the slide away.
    client.clock().advance(HttpClient::TIME_OUT);
    EXPECT_TRUE(window.shows("imgSlide"));
    EXPECT_EQ(requests().size(), 2);
}

TEST_F(SlideShow, BothBoardsAndTheFolderAreLiveAgainAfterAReconnection)
{
    devserver::SharedObject &whiteboard = server.object("wb1_so");
    server.room().properties.set("sharedFolderTab", 1);
    server.folder().addFile("Gone.pdf", "");
    client.enter();
    goTo(0);
    setKey("ss_fileInfo", talk);
    ASSERT_TRUE(comesToShow(Qt::red));
    window.tap("Whiteboard");
    client.sync();

    // The references to the boards are used again below, so they have to outlive the restart.
    server.restart();
    ASSERT_TRUE(waitUntil([&] { return !client.app.nc().isConnected(); }));
    client.clock().advance(4s);
    client.finishJoining();
    ASSERT_TRUE(waitUntil([&] { return !client.components().myImagesManager.mySlideShow->isLoading(); }));
    client.sync();

    for (devserver::SharedObject *board : {&whiteboard, &annotations}) {
        // The centre of a board of 720 by 540 is at 360, 270, so this rectangle also covers the
        // point that comesToShow() looks at.
        board->merge({{"activeBoardNb", 1}, {"1_a", blackRectangle(700, 500)}});
    }
    server.folder().addFile("New.pdf", "");
    client.sync();
    EXPECT_TRUE(hasColour(window.grab("board"), Qt::black));
    window.tap("Slides");
    EXPECT_TRUE(comesToShow(Qt::black));
    window.tap("btnDocuments");
    EXPECT_TRUE(window.waitFor("New.pdf"));
    EXPECT_FALSE(window.shows("Gone.pdf"));
}

class SlideAnnotations : public SlideShow, public testing::WithParamInterface<ScreenKind>
{
protected:
    // GetParam() is static and set before the fixture is constructed, so it can be read here
    // although SlideShow is initialised before WithParamInterface.
    SlideAnnotations()
        : SlideShow({.screen = GetParam()})
    {
    }

    /// The annotation is to hide the slide's yellow quarter and nothing else.
    void expectTheQuarterCovered()
    {
        // An annotation left by an earlier call would hide the yellow that is measured next.
        annotations.remove("1_a");
        client.sync();
        const QRect quarter = areaOf(Qt::yellow);
        // For a slide of 1280 by 720 the board is 540 units high and 540 * 1280 / 720 = 960 wide,
        // so the quarter measures 480 by 270.
        annotations.set("1_a", blackRectangle(480, 270));
        client.sync();
        const QRect drawn = areaOf(Qt::black);

        ASSERT_FALSE(quarter.isEmpty());
        EXPECT_LE((drawn.topLeft() - quarter.topLeft()).manhattanLength(), 2);
        EXPECT_LE((drawn.bottomRight() - quarter.bottomRight()).manhattanLength(), 3);
    }
};

TEST_P(SlideAnnotations, LieExactlyOverTheSlideAtEverySize)
{
    annotations.set("activeBoardNb", 1);
    server.room().state().merge({{"imagesTabNavigatorID", "myWhiteBoard"},
                                 {"ss_fileInfo", server.serveSlides("wide", {slide(Qt::red, {1280, 720})})},
                                 {"ss_curLocation", Value::Record{{"slide", 0}}}});
    client.enter();
    ASSERT_TRUE(waitUntil([&] { return annotations.memberCount() == 1; }));
    EXPECT_FALSE(annotations.isPersistent());
    // The object was joined while the whiteboard's tab was chosen. The slide is laid out and
    // measured from here on.
    setKey("imagesTabNavigatorID", "mySlideShow");
    expectTheQuarterCovered();
    window.screenshot(u"slides-%1"_s.arg(GetParam().name));

    setKey("collapseRightSide", true);
    expectTheQuarterCovered();
    window.resize({GetParam().size.width(), GetParam().size.height() / 2});
    expectTheQuarterCovered();
}

INSTANTIATE_TEST_SUITE_P(Screens, SlideAnnotations, testing::Values(TABLET, PHONE_LANDSCAPE));

TEST(ConverterServers, AnEmptyListIsNotReplacedByTheDefaults)
{
    EXPECT_THAT(slides::converterServers(Value::Record{{"converterServers", Value::List()}}, {"default"}),
                ElementsAre());
}

TEST(ConverterServers, TheInnerOfThreeComesFirstHalfOfTheTime)
{
    // The fixed seed makes every run count the same. An even shuffle would put each name first
    // about 1333 times, well outside both ranges.
    QRandomGenerator random(1);
    QMap<QString, int> firsts;
    for (int round = 0; round < 4000; ++round) {
        ++firsts[slides::shuffled({"a", "b", "c"}, random).first()];
    }
    EXPECT_NEAR(firsts["a"], 1000, 100);
    EXPECT_NEAR(firsts["b"], 2000, 100);
}
