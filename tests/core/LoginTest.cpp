#include "support/ClientTest.h"

using namespace std::chrono_literals;
using devserver::ServicePages;

class Login : public ClientTest
{
protected:
    /// The query of the latest request to the page, without the fields that every login has.
    Value queryOf(const QString &page)
    {
        Value::Record fields = server.web().requestsTo(page).last().fields;
        EXPECT_EQ(fields["mobileVersion"], Device::versionNumber());
        EXPECT_LT(fields["rand"].toNumber(), 1);
        fields.remove("mobileVersion");
        fields.remove("rand");
        return fields;
    }

    Value connectArgument(int index) { return server.media().connects().last().arguments[index]; }

    void openForm(const QString &eventID = {})
    {
        client.open(server.link() + ',' + eventID + ",,,,,,,,,,,,,,,,1,1");
    }
};

TEST_F(Login, EntersThroughTheFormAndKeepsThePasswordToItself)
{
    server.pages().password = "s3cret+&";
    server.pages().loginReply = {{"userRole", 3}, {"hasPicture", 1}, {"ktcode", "K"}};
    openForm();
    window.fill("txiEmail", "ann+1@example.org");
    window.fill("txiPhone", "555");
    window.fill("txiPassword", "s3cret+&");
    window.screenshot("login-form");
    window.press(Qt::Key_Return);
    client.finishJoining();

    EXPECT_EQ(queryOf(ServicePages::ROOM_LOGIN), Value::Record({{"companyID", "12"},
                                                                {"roomID", "345"},
                                                                {"email", "ann+1@example.org"},
                                                                {"phone", "555"},
                                                                {"_password", "s3cret+&"},
                                                                {"inquiry", "login"},
                                                                {"loginType", "0"}}));
    const Value profile = connectArgument(0);
    EXPECT_EQ(profile["name"], "Alex Morgan");
    EXPECT_EQ(profile["role"], 1);
    EXPECT_EQ(profile["permissions"], 0);
    EXPECT_EQ(profile["hasPicture"], true);
    EXPECT_EQ(connectArgument(3)["ktcode"], "K");
    EXPECT_FALSE(connectArgument(3).toRecord().contains("eventID"));

    const QByteArray stored = client.device.store().read("preferences");
    EXPECT_TRUE(stored.contains("ann+1@example.org"));
    EXPECT_FALSE(stored.contains("s3cret"));
    EXPECT_FALSE(client.app.log().text().contains("s3cret"));
}

TEST_F(Login, EntersAnEvent)
{
    openForm("spring");
    window.fill("txiEmail", "a@b");
    window.tap("btnEnterRoom");
    client.finishJoining();

    EXPECT_EQ(queryOf(ServicePages::ROOM_LOGIN)["loginType"], "3");
    EXPECT_EQ(connectArgument(0)["loginType"], "evt");
    EXPECT_EQ(connectArgument(3)["eventID"], "spring");
}

TEST_F(Login, SignsOnWithoutAForm)
{
    client.open("ostrelin:12,345,spring,,token,v,77,2,ts,ann.lee,Ann,Lee,a@b,555,gold");
    client.finishJoining();

    EXPECT_EQ(queryOf(ServicePages::ROOM_LOGIN), Value::Record({{"companyID", "12"},
                                                                {"roomID", "345"},
                                                                {"email", "a@b"},
                                                                {"phone", "555"},
                                                                {"_password", ""},
                                                                {"inquiry", "login"},
                                                                {"loginType", "2"},
                                                                {"_t", "token"},
                                                                {"_v", "v"},
                                                                {"_userNo", "77"},
                                                                {"_ts", "ts"},
                                                                {"role", "2"},
                                                                {"companyUsername", "ann.lee"},
                                                                {"firstName", "Ann"},
                                                                {"lastName", "Lee"},
                                                                {"companyCustomData", "gold"}}));
    EXPECT_EQ(connectArgument(0)["loginType"], "ann.lee");
    EXPECT_EQ(connectArgument(3)["customData"], "gold");
    EXPECT_FALSE(client.app.log().text().contains("token"));
    EXPECT_TRUE(client.device.store().read("preferences").isEmpty());
}

TEST_F(Login, EntersAPersonalReplayByItsOwnPath)
{
    client.open("ostrelin:0,0,,,,,,,,,,,,,,900,,,,,5");
    client.finishJoining();

    EXPECT_EQ(queryOf(ServicePages::RECAST_LOGIN),
              Value::Record({{"recordID", "900"}, {"recastViewerID", "5"}}));
    EXPECT_TRUE(server.media().connects().last().address.endsWith("/TarvosaVoice3/R345/900/5"));
    EXPECT_TRUE(window.shows("btnPlayPause"));
}

TEST_F(Login, ChecksTheEmailBeforeAskingTheService)
{
    openForm();
    window.tap("btnEnterRoom");
    EXPECT_TRUE(window.showsText("This field is required."));
    window.fill("txiEmail", "ab");
    window.tap("btnEnterRoom");
    EXPECT_TRUE(window.showsText("too short"));
    EXPECT_TRUE(client.app.log().text().isEmpty());
}

TEST_F(Login, AllowsAnotherTryAfterARefusal)
{
    server.pages().password = "right";
    // This link does not ask for a password.
    client.open(server.link());
    window.fill("txiEmail", "a@b");
    EXPECT_FALSE(window.shows("txiPassword"));
    window.tap("btnEnterRoom");
    ASSERT_TRUE(window.waitForText("Login failed."));
    window.screenshot("login-failed");
    EXPECT_EQ(client.app.myPreferences().email, "a@b");

    window.fill("txiPassword", "right");
    window.tap("btnEnterRoom");
    EXPECT_TRUE(window.waitFor("mainView"));
}

TEST_F(Login, TakesAnyOtherReplyForARefusal)
{
    using devserver::WebResponse;
    for (const WebResponse &reply :
         {WebResponse{"<root><status>2</status></root>"}, WebResponse{"<other status='1'/>"},
          WebResponse{"<root><status>1</status>"}, WebResponse::notFound()}) {
        server.web().respond(ServicePages::ROOM_LOGIN, reply);
        const auto asked = server.web().requestsTo(ServicePages::ROOM_LOGIN).size();
        client.open(server.signOnLink("Ann", "Lee"));
        ASSERT_TRUE(
            waitUntil([&] { return server.web().requestsTo(ServicePages::ROOM_LOGIN).size() > asked; }));
        EXPECT_TRUE(window.waitForText("We could not sign you in.")) << reply.body.toStdString();
        EXPECT_FALSE(window.shows("btnEnterRoom"));
    }
    window.press(Qt::Key_Back);
    window.tap("btnExit");
    EXPECT_EQ(client.device.exitStatus, EXIT_SUCCESS);
}

TEST_F(Login, ShowsTheServicesNoticeUnderTheForm)
{
    openForm();
    ASSERT_TRUE(window.waitFor("loginView"));
    client.clock().advance(1s);
    EXPECT_TRUE(window.waitForText("noArgsMobile.php?deviceType=Android&version=" + Device::versionNumber()));
}

TEST_F(Login, AsksForNamesWhenTheServiceKnowsNone)
{
    client.app.myPreferences().FirstName = "Stored";
    client.open(server.signOnLink("", ""));
    ASSERT_TRUE(window.waitForText("Stored"));
    window.tap("btnEnter");
    EXPECT_TRUE(window.showsText("This field is required."));
    window.screenshot("name-form");

    window.fill("txiLastName", "Lee");
    window.press(Qt::Key_Return);
    client.finishJoining();
    EXPECT_EQ(connectArgument(0)["name"], "Stored Lee");
    EXPECT_TRUE(client.device.store().read("preferences").contains("Lee"));
}

TEST_F(Login, FindsTheRoomByATypedAddress)
{
    const QString host = server.web().address({}).authority();
    window.fill("loginUrl", host + "/nothing");
    window.tap("goBtn");
    ASSERT_TRUE(window.waitFor("errorLine"));
    window.screenshot("address-form");

    // The letters "http" inside an address are no scheme.
    const QString typed = ' ' + host + ServicePages::LOGIN_INFORMATION + "?from=http ";
    window.fill("loginUrl", typed);
    window.press(Qt::Key_Return);
    ASSERT_TRUE(window.waitFor("txiPassword"));
    EXPECT_EQ(server.web().requestsTo(ServicePages::LOGIN_INFORMATION).last().fields,
              Value::Record({{"from", "http"}, {"mobileVersion", Device::versionNumber()}}));
    EXPECT_EQ(client.app.myPreferences().loginUrl, typed);
}

TEST_F(Login, StartsAgainFromAFreshView)
{
    openForm();
    window.fill("txiPassword", "typed");
    client.app.restart();
    window.fill("txiEmail", "a@b");
    window.tap("btnEnterRoom");
    client.finishJoining();
    EXPECT_EQ(queryOf(ServicePages::ROOM_LOGIN)["_password"], "");
}
