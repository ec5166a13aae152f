/*
 * These tests drive a client from its start to the login view, or to the error that ends it,
 * against a web server that runs within the test. Most use the fixture, whose client is already
 * running when the test body begins, so a test first changes what the server answers and then
 * opens a link. Those that need another reply or other settings from the outset build their own
 * server and client. What the client does is read from its window, its device and the requests
 * that reached the server.
 */
#include "support/ClientTest.h"

using devserver::ServicePages;
using testing::HasSubstr;

class StartUp : public ClientTest
{
};

TEST_F(StartUp, ShowsTheSplashUntilTheLanguageFileHasCome)
{
    // Withholding this one file keeps the client from ever leaving the splash, so the absence of
    // the login view can be checked without a race.
    server.web().respond(ServicePages::LANGUAGE_FILE, {.delivery = devserver::WebResponse::Delivery::Never});
    client.open(server.link());
    EXPECT_TRUE(window.waitFor("splash"));
    window.screenshot("splash");
    EXPECT_FALSE(window.shows("loginView"));
}

TEST_F(StartUp, DrawsTheSplashLogoAcrossThreeFifthsOfTheLongerSide)
{
    server.web().respond(ServicePages::LANGUAGE_FILE, {.delivery = devserver::WebResponse::Delivery::Never});
    client.open(server.link());
    // Upright, the logo is wider than the screen and loses as much on either side.
    for (const QSize screen : {QSize(800, 450), QSize(450, 800)}) {
        window.resize(screen);
        const QQuickItem &logo = *window.item("splash").childItems().front();
        const QRectF drawn = window.rectOf(logo);
        // The longer side is 800 both ways, so the logo is 0.6 * 800 = 480 wide. On the 450 wide
        // screen that leaves 15 over on each side, which is why the centre is checked and not the
        // edges.
        EXPECT_NEAR(logo.childItems().front()->property("paintedWidth").toDouble(),
                    0.6 * std::max(screen.width(), screen.height()), 1);
        EXPECT_NEAR(drawn.center().x(), screen.width() / 2.0, 1);
        EXPECT_NEAR(drawn.center().y(), screen.height() / 2.0, 1);
    }
    window.screenshot("splash-upright");
}

TEST_F(StartUp, AsksForAnAddressUntilALinkComes)
{
    ASSERT_TRUE(window.waitFor("noArgsView"));
    // A link with nothing after the scheme counts as none: the navigator still holds its one view.
    client.open("ostrelin:");
    EXPECT_EQ(client.app.ui().navigator().length(), 1);

    emit client.device.invoked({server.link()});
    EXPECT_TRUE(window.waitFor("loginView"));
}

TEST_F(StartUp, TakesItsThemeFromTheLink)
{
    const ThemeSelector &theme = client.app.ui().theme();
    // The two links differ in one value. FF0000 makes the theme a custom one, in which the zeros
    // beside it can stand for black, while three zeros together leave the client on its ready-made
    // theme.
    client.open("ostrelin:1,2,,,,,,,,,,,,,,,,,,,,FF0000,0,0");
    EXPECT_EQ(theme.selectedTheme(), "Custom");
    EXPECT_EQ(theme.color_4_0(), QColor(Qt::black));
    client.open("ostrelin:1,2,,,,,,,,,,,,,,,,,,,,0,0,0");
    EXPECT_EQ(theme.selectedTheme(), "Barcelona");
}

TEST_F(StartUp, FetchesTheLanguageFromTheDefaultHostWhateverTheLinkSays)
{
    client.open("ostrelin:1,2,,,,,,,,,,,,,,,,elsewhere.localhost");
    EXPECT_TRUE(window.waitFor("loginView"));
    EXPECT_EQ(client.app.baseURL(), "www.elsewhere.localhost");
}

TEST(StartUpWithoutLanguage, KeepsTheErrorUntilItIsDismissedAndThenFails)
{
    for (const auto &response : {devserver::WebResponse::notFound(), devserver::WebResponse{"not XML"}}) {
        devserver::Server server;
        // The reply is set before the client is built, because the client asks for the file
        // without any link being opened.
        server.web().respond(ServicePages::LANGUAGE_FILE, response);
        TestClient client(server);
        ASSERT_TRUE(client.window.waitForText("relogin. \nLanguage Data is EN"));
        client.window.screenshot("language-error");
        EXPECT_FALSE(client.device.exitStatus);

        client.window.tap("OK");
        EXPECT_EQ(client.device.exitStatus, EXIT_FAILURE);
    }
}

TEST(StartUpInTestMode, FillsInTheDevelopmentValues)
{
    devserver::Server server;
    ClientOptions options;
    options.settings.insert("OSTRELIN_TEST_MODE", "1");
    options.settings.insert("OSTRELIN_TEST_DOMAIN", server.clientSettings().value("OSTRELIN_DOMAIN"));
    TestClient client(server, options);
    EXPECT_TRUE(client.window.waitForText("tester@example.org"));
    EXPECT_EQ(client.app.ui().theme().selectedTheme(), "San Francisco");
}

TEST_F(StartUp, ReportsTheFirstFourUncaughtErrors)
{
    const auto reports = [&] { return server.web().requestsTo(ServicePages::ERROR_REPORT); };
    const auto throwFromAHandler = [&] {
        // Thrown from a timer's callback, the error passes through the event loop and not through
        // the test body. Its text tries the escaping: é becomes the two bytes %C3%A9 and the
        // percent sign %25, while the ampersand stays and must not split the form field.
        client.clock().callLater(&client.app, [] { throw std::runtime_error("é & 100%"); });
        processEvents();
    };
    throwFromAHandler();
    ASSERT_TRUE(waitUntil([&] { return reports().size() == 1; }));
    const devserver::WebRequest first = reports().first();
    // Nobody has entered a room yet, so the report carries room 0 and no user.
    EXPECT_EQ(first.field("roomID"), "0");
    EXPECT_EQ(first.field("userNo"), "");
    EXPECT_EQ(first.field("pw"), client.app.settings().errorReportPassword());
    EXPECT_EQ(first.field("flashVersion"), "mobile " + Device::versionNumber());
    EXPECT_THAT(first.field("error").toStdString(),
                AllOf(testing::StartsWith("Uncaught%20Error:%200,"), HasSubstr("%C3%A9%20&%20100%25")));

    client.enter();
    // With the one above this makes six errors, of which four may be reported.
    for (int count = 0; count < 5; ++count) {
        throwFromAHandler();
    }
    ASSERT_TRUE(waitUntil([&] { return reports().size() >= 4; }));
    // The wait ends as soon as the fourth report is in, so the sync comes before the exact count,
    // to give a fifth the chance to show itself.
    client.sync();
    EXPECT_EQ(reports().size(), 4);
    EXPECT_EQ(reports().last().field("userNo"), client.userID());
}
