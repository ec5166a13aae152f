#include "support/ClientTest.h"

using namespace std::chrono_literals;

class InRoom : public ClientTest
{
};

TEST_F(InRoom, ReportsReadyOnceWithAStageAndWithout)
{
    client.enter();
    EXPECT_EQ(sent("readyToConnectToSOs").size(), 1);
    EXPECT_TRUE(server.room().state().isPersistent());
    EXPECT_FALSE(server.room().users().isPersistent());
    EXPECT_TRUE(client.device.keptAwake);

    server.room().properties.set("imageTabs", 0);
    TestClient second(server);
    second.enter();
    EXPECT_EQ(sent("readyToConnectToSOs").size(), 2);
}

TEST_F(InRoom, HoldsTheRoomStateBackUntilItHasSettled)
{
    server.room().state().set("roomActive", false);
    client.open(server.signOnLink("Ann", "Lee"));
    ASSERT_TRUE(waitUntil([&] { return client.app.room().startTime.has_value(); }));
    setKey("collapseRightSide", true);
    client.clock().advance(599ms);
    EXPECT_FALSE(window.showsText("has not started"));
    EXPECT_TRUE(window.shows("leftContainer"));

    client.clock().advance(1ms);
    EXPECT_TRUE(window.showsText("has not started"));
    EXPECT_FALSE(window.shows("leftContainer"));
    setKey("roomActive", 1);
    EXPECT_FALSE(window.showsText("has not started"));
}

TEST_F(InRoom, ReadsEveryKeyAndCallLooselyAndGoesOn)
{
    client.enter();
    const Value::List oddValues{nullptr,
                                7,
                                -1e300,
                                "x",
                                Value::List{1, "a"},
                                QByteArray("\0\1", 2),
                                Value::Record{{"url", 5}, {"recordID", Value::List{}}, {"attendee", "no"}}};
    // Every key of the dispatch takes values of every kind, and then goes.
    const QStringList keys =
        QString("announcement attendeeChatDisabled cobrowserInfo collapseChatArea collapseRightSide curtain "
                "imageTabsLayout imagesTabNavigator2ID imagesTabNavigatorID instantPollResults movieInfo "
                "mp_mouse notes playBGMusic popupHTMLInfo privatized projectionInfo qnaSession radioUrl "
                "recastPaused recordInfo roomActive roomClosingSoon runningInstantPoll ss_curLocation "
                "ss_fileInfo")
            .split(' ');
    for (const QString &key : keys) {
        for (const Value &value : oddValues) {
            setKey(key, value);
        }
        removeKey(key);
    }
    EXPECT_TRUE(window.showsText("*** The room will not close in 5 minutes after all."));
    // Every call but the one that ends the room, without its arguments and with arguments of every kind.
    const QStringList calls =
        QString("addMessage closePMSession connectToSOs highlightComponent instantPollVoted mediaFileMissing "
                "modifyRoomLayout moveToNewVS notifyNewSharedFolderFiles onBWCheck onBWDone "
                "onUserListCreated orvexDropped playAudioChat playSoundFX pollPresenceManager qnaAnswer "
                "qnaAnswers qnaStatus recastMissing recastSeek recastSeekComplete recastStarted "
                "removeMessages removeRecastWindow setPMTypingState setThemeFromServer setupRoom "
                "updateConfBridgeInfo updateEndMarketingURL updateLostConnectionProfile updateMouseClick "
                "updateQnAQuestionNo updateRecastTrack updateTimer vncData close")
            .split(' ');
    for (const QString &name : calls) {
        call(name);
        call(name, oddValues);
    }
    client.clock().advance(10s);

    EXPECT_TRUE(client.app.nc().isConnected());
    EXPECT_FALSE(client.app.isRoomEnding());
    server.room().say({{"text", "Still here"}, {"type", 0}, {"authorName", "Pat"}, {"authorRole", 2}});
    EXPECT_TRUE(window.waitForText("Still here"));
}

TEST_F(InRoom, IgnoresALinkAndTheBackKey)
{
    client.enter();
    client.open("ostrelin:1,2");
    window.press(Qt::Key_Back);
    EXPECT_TRUE(window.shows("mainView"));
    EXPECT_EQ(client.app.room().roomID, 345);
}

TEST_F(InRoom, TakesTheServersThemeAndPage)
{
    client.enter();
    call("setThemeFromServer",
         {Value::Record{{"color1", 0xF54296}, {"color2", 0x332244}, {"color3", 0xDBC1DB}}});
    EXPECT_EQ(client.app.ui().theme().selectedTheme(), "Paris");
    EXPECT_EQ(window.grab("actionBar").pixelColor(2, 2), client.app.ui().theme().color_3_1());

    setKey("popupHTMLInfo", Value::Record{{"url", "example.org/offer"}, {"location", "r"}});
    EXPECT_TRUE(window.waitForText("http://example.org/offer"));
    removeKey("popupHTMLInfo");
    EXPECT_FALSE(window.showsText("example.org/offer"));
}

TEST_F(InRoom, DrawsTheSymbolsOfItsBarAndOfItsWindowsInTheThemesIconTints)
{
    client.enter();
    client.app.ui().notices().showNotice({"notice", "Title", "Message"});
    const ThemeSelector &theme = client.app.ui().theme();
    for (const char *button : {"btnAbout", "closeButton"}) {
        window.hover({0, window.rectOf("mainView").bottom() - 1});
        EXPECT_GT(window.pixelsOfTint(button, theme.color_2_0()), 0) << button;
        window.hover(window.rectOf(button).center());
        EXPECT_GT(window.pixelsOfTint(button, theme.color_2_1()), 0) << button;
        EXPECT_EQ(window.pixelsOfTint(button, theme.color_2_0()), 0) << button;
    }
}

TEST_F(InRoom, FollowsAGroupReplayAndLeavesThePausingToTheServer)
{
    server.room().state().set("recordInfo", Value::Record{{"recordID", 77}});
    server.room().joinInfo = {{"initialRecastPosition", 5000}};
    client.enter();
    const RoomFacts &facts = client.app.room();
    EXPECT_EQ(facts.playMode, Constants::PLAY_GROUP);
    EXPECT_EQ(facts.recordID, "77");
    EXPECT_EQ(facts.initialRecastPosition, 5000);

    window.tap("btnPlayPause");
    ASSERT_TRUE(waitUntil([&] { return client.room().replay().recastPaused(); }));
    window.tap("btnPlayPause");
    EXPECT_EQ(sent("resumeRecast").size(), 1);

    removeKey("recordInfo");
    EXPECT_EQ(facts.playMode, Constants::PLAY_LIVE);
    EXPECT_EQ(facts.initialRecastPosition, 0);
    EXPECT_FALSE(window.shows("btnPlayPause"));
}

TEST_F(InRoom, ReplaysTheRoomOnceWhenAPersonalReplayStarts)
{
    server.room().state().merge({{"roomActive", false}, {"collapseRightSide", true}});
    client.open("ostrelin:0,0,,,,,,,,,,,,,,900,,,,,5");
    client.finishJoining();
    EXPECT_FALSE(window.showsText("has not started"));

    for (const bool isReplayed : {true, false}) {
        client.room().layout().setChatSize(RoomLayout::CHAT_SMALL);
        call("recastStarted");
        client.clock().advance(600ms);
        EXPECT_EQ(window.shows("leftContainer"), !isReplayed);
    }
}

TEST(RoomClosing, NamesTheMinutesLeftExceptInAPersonalReplay)
{
    const struct
    {
        const char *room;
        QString link;
        QStringList notices;
    } cases[] = {
        {"live", {}, {"*** The room will close in 5 minutes."}},
        {"group replay", {}, {"*** The room will close in 4 minutes."}},
        {"personal replay", "ostrelin:0,0,,,,,,,,,,,,,,900,,,,,5", {}},
    };
    for (const auto &[room, link, notices] : cases) {
        devserver::Server server;
        server.room().properties.set("closeRoomAfter", 5);
        if (room == std::string_view("group replay")) {
            server.room().state().set("recordInfo", Value::Record{{"recordID", 77}});
        }
        TestClient client(server);
        if (link.isEmpty()) {
            client.enter();
        } else {
            client.open(link);
            client.finishJoining();
        }
        server.room().state().set("roomClosingSoon", true);
        client.sync();
        client.window.settle();
        EXPECT_EQ(client.window.texts().filter("will close"), notices) << room;
    }
}

TEST_F(InRoom, TakesAKeyChangedManyTimesInOneChangeListAsItsLastChange)
{
    server.room().properties.set("closeRoomAfter", 5);
    client.enter();
    server.room().state().together([&] {
        for (const bool isClosing : {true, false, true, false}) {
            server.room().state().set("roomClosingSoon", isClosing);
        }
        server.room().state().set("attendeeChatDisabled", 1);
        server.room().state().set("roomClosingSoon", true);
    });
    client.sync();
    window.settle();
    EXPECT_EQ(window.texts().filter("***"), QStringList({"*** Chat has been disabled for attendees.",
                                                         "*** The room will close in 5 minutes."}));
}

TEST_F(InRoom, KeepsItsSettingsInTheAboutView)
{
    client.enter();
    window.tap("btnAbout");
    window.tap("Large");
    window.tap("audioNotif");
    window.tap("showLogsChk");
    EXPECT_TRUE(window.showsText("room_login.php - " + Device::versionNumber()));
    EXPECT_TRUE(window.showsText("Visit www.localhost:8080 for more information."));
    window.screenshot("about");

    const Preferences stored = PreferencesManager(client.device.store()).myPreferences();
    EXPECT_EQ(stored.chatFontSize, 2);
    EXPECT_FALSE(stored.audioNotifications);

    window.tap("btnBack");
    EXPECT_TRUE(window.waitFor("mainView"));
}

TEST_F(InRoom, OpensTheServicesSiteFromTheLogo)
{
    window.tap("logo");
    EXPECT_TRUE(window.waitForText(client.app.serviceURL()));
}
