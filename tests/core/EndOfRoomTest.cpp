#include "support/ClientTest.h"

using namespace std::chrono_literals;

class EndOfTheRoom : public ClientTest
{
protected:
    void endFromServer(int reason, const QString &name = "Pat")
    {
        server.media().callAll("endRoom", {reason, name});
        ASSERT_TRUE(waitUntil([&] { return client.app.isRoomEnding(); }));
        client.clock().advance(2s);
        ASSERT_TRUE(window.waitFor("endRoomView"));
    }

    void enterAgain()
    {
        client.clock().advance(1s);
        client.enter();
    }
};

TEST_F(EndOfTheRoom, SaysWhyAndLetsTheNextLinkIn)
{
    const std::pair<int, const char *> cases[] = {
        {101, "You have been removed from the room by <b>Pat</b> & Co."},
        {102, "You have been banned from the room by <b>Pat</b> & Co."},
        {104, "The meeting has been ended by <b>Pat</b> & Co."},
        {106, "You have entered this room from another device."},
    };
    for (const auto &[reason, message] : cases) {
        enterAgain();
        endFromServer(reason, "<b>Pat</b> & Co");
        EXPECT_TRUE(window.showsText(message)) << window.texts().join('|').toStdString();
    }
    enterAgain();
    endFromServer(103);
    EXPECT_FALSE(window.showsText("Pat"));
}

TEST_F(EndOfTheRoom, ForgetsThatTheLastLinkWasAReplay)
{
    client.open("ostrelin:0,0,,,,,,,,,,,,,,900,,,,,5");
    client.finishJoining();
    endFromServer(104);

    client.open(server.link());
    window.fill("txiEmail", "a@b");
    window.tap("btnEnterRoom");
    client.finishJoining();
    EXPECT_TRUE(server.media().connects().last().address.endsWith("/TarvosaVoice3/345"));
    EXPECT_EQ(client.app.room().playMode, Constants::PLAY_LIVE);
}

TEST_F(EndOfTheRoom, LeavesByTheExitButtonAndThenDoesNothing)
{
    server.room().state().set("popupHTMLInfo",
                              Value::Record{{"url", "example.org/offer"}, {"location", "b"}});
    client.enter();
    window.tap("btnExitRoom");
    EXPECT_FALSE(window.showsText("example.org/offer"));
    client.clock().advance(1999ms);
    EXPECT_TRUE(window.shows("mainView"));
    client.clock().advance(1ms);
    ASSERT_TRUE(window.waitForText("You have left the room."));
    window.screenshot("end");

    ASSERT_TRUE(waitUntil([&] { return !client.app.currentRoom() && server.media().clients().isEmpty(); }));
    EXPECT_FALSE(client.clock().hasTimers());

    window.press(Qt::Key_Back);
    window.tap("btnExit");
    EXPECT_EQ(client.device.exitStatus, EXIT_SUCCESS);
    EXPECT_FALSE(client.device.keptAwake);
}

TEST_F(EndOfTheRoom, ShowsTheRoomsEndPage)
{
    const QString user = "firstName=Ann&lastName=Lee&email=guest@example.org&customData=";
    server.room().properties.set("website", "example.org/home/");
    const std::pair<const char *, QString> cases[] = {
        {"", "http://example.org/home?" + user},
        {"https://example.org/buy?id=1", "https://example.org/buy?id=1&" + user},
    };
    for (const auto &[marketingAddress, shown] : cases) {
        enterAgain();
        call("updateEndMarketingURL", {marketingAddress});
        endFromServer(104);
        EXPECT_TRUE(window.waitFor(shown)) << window.texts().join('|').toStdString();
    }
}
