/*
 * Drives a whole client against a local media and web server and follows it through sign-on, loss,
 * retry and moves between servers. One attempt tries four connection methods in turn; when all are
 * refused, a banner counts the attempts, and after the last one a failure report may name another
 * server. Tests set the server's behaviour before they sign on or cut the line, then advance the
 * client's clock and look at the window and at what the server recorded.
 */
#include "support/ClientTest.h"

using namespace std::chrono_literals;
using devserver::ServicePages;
using Behaviour = devserver::MediaServer::Behaviour;
using Port = devserver::MediaServer::Port;

class Connection : public ClientTest
{
protected:
    void signOn() { client.open(server.signOnLink("Ann", "Lee")); }

    bool advanceUntilText(const QString &part)
    {
        return client.advanceUntil([&] { return window.showsText(part); });
    }

    // The count covers all connects since the test began, so a return after a first entry is 2.
    // The client must also be connected itself, because the server records connects that it goes
    // on to reject.
    bool advanceUntilConnects(int count)
    {
        return client.advanceUntil(
            [&] { return server.media().connects().size() >= count && client.app.nc().isConnected(); });
    }

    // Returns once the client has noticed the loss, so that times advanced afterwards count from
    // there. A failed assertion here ends only this helper, not the test that called it.
    void cutTheLine()
    {
        server.media().dropConnections();
        ASSERT_TRUE(waitUntil([&] { return !client.app.nc().isConnected(); }));
    }

    QList<devserver::WebRequest> reports() { return server.web().requestsTo(ServicePages::FAILURE_REPORT); }
};

TEST_F(Connection, FallsBackThroughTheFourMethodsInSilence)
{
    server.media().setBehaviour(Behaviour::Refuse);
    // This must follow the general setting, which would otherwise overwrite the exception for the
    // one port.
    server.media().setBehaviour(Port::RtmptFallback, Behaviour::Serve);
    signOn();
    ASSERT_TRUE(client.advanceUntil([&] { return client.app.room().startTime.has_value(); }));
    EXPECT_EQ(server.media().attempts(),
              QList({Port::Rtmp, Port::RtmpFallback, Port::Rtmpt, Port::RtmptFallback}));
    // Refusals within a single attempt are not shown; only a whole round of four failing brings up
    // the banner.
    EXPECT_FALSE(window.showsText("Connection"));
}

TEST_F(Connection, TunnelsFirstAndThroughTheEdgeWhenTheLoginSaysSo)
{
    // Protocol 2 starts with the tunnel. The first address in eIPs becomes the host to connect to,
    // and the real server, "origin", moves into the part after the question mark.
    server.pages().loginReply = {
        {"connectionProtocol", 2}, {"voiceServerIP", "origin"}, {"eIPs", "127.0.0.1,unused"}};
    signOn();
    ASSERT_TRUE(advanceUntilConnects(1));
    const auto connect = server.media().connects().first();
    EXPECT_EQ(connect.address, QString("rtmpt://127.0.0.1:%1/?rtmp://origin/TarvosaVoice3/345")
                                   .arg(server.media().number(Port::Rtmpt)));
    EXPECT_EQ(connect.arguments[3]["appIP"], "127.0.0.1");
    EXPECT_TRUE(client.app.log().text().contains("Using connectionProtocol 2."));
}

TEST_F(Connection, KeepsPingingThroughAnUnrelatedError)
{
    client.enter();
    // A failed call is an error status too, but it does not mean the line is down, so the timers
    // behind these calls must keep running.
    server.media().clients().first()->sendStatus(NetStatus::error("NetConnection.Call.Failed"));
    client.sync();
    client.clock().advance(50s);
    EXPECT_EQ(sent("pingping").size(), 2);
    EXPECT_EQ(sent("ImOnline").size(), 1);
}

TEST_F(Connection, ComesBackAfterALossAndCatchesUp)
{
    client.enter();
    setKey("collapseRightSide", true);
    cutTheLine();
    // The key goes while the client is away, so no change is announced to it. It has to find out
    // on return that the key is missing and show the left side again.
    server.room().state().remove("collapseRightSide");
    // The banner waits two full seconds, so a short break passes unseen: nothing at 1999 ms, the
    // text at 2000 ms.
    client.clock().advance(1999ms);
    EXPECT_FALSE(window.showsText("Connection lost"));
    client.clock().advance(1ms);
    EXPECT_TRUE(window.waitForText("Connection lost... Attempt 1 out of 4 to reconnect in 4 seconds."));
    window.screenshot("connection-lost");

    // This port leaves the client without an answer instead of refusing it, so it has to give up
    // waiting before another method can be tried.
    server.media().setBehaviour(Port::Rtmp, Behaviour::Stall);
    client.clock().advance(2s);
    EXPECT_TRUE(window.shows("bi"));
    client.clock().advance(15s + 100ms);
    client.finishJoining();
    EXPECT_EQ(server.media().connects().last().arguments[2], true);
    EXPECT_EQ(sent("setProperty").value(0).value(2)["name"], "Ann Lee");
    EXPECT_FALSE(window.showsText("Connection lost"));
    EXPECT_FALSE(window.shows("bi"));
    EXPECT_TRUE(window.shows("leftContainer"));
}

TEST_F(Connection, SaysAgainThatTheMeetingHasNotStartedOnceItIsBack)
{
    const QString notStarted = "The meeting has not started yet.";
    server.room().state().set("roomActive", false);
    client.enter();
    ASSERT_TRUE(window.showsText(notStarted));
    cutTheLine();
    client.clock().advance(2s);
    ASSERT_TRUE(window.waitForText("Connection lost..."));
    client.clock().advance(4s);
    client.finishJoining();
    // One message gives way to the other: the loss replaces the notice, and the notice must return
    // by itself since the room is still not active.
    EXPECT_FALSE(window.showsText("Connection lost"));
    EXPECT_TRUE(window.showsText(notStarted));

    setKey("roomActive", true);
    EXPECT_FALSE(window.showsText(notStarted));
}

TEST_F(Connection, KeepsItsManagersWhenTheServerSetsItUpAgain)
{
    server.room().rejoin = devserver::Room::Rejoin::SetUpAgain;
    client.enter();
    // A QPointer becomes null when its object is deleted. A plain pointer could match a new object
    // that happened to get the same address, and the comparison below would prove nothing.
    const QPointer<RoomComponents> components = &client.components();
    server.room().properties.set("welcomeMsg", "Back again");
    cutTheLine();
    client.clock().advance(4s);
    client.finishJoining();

    // Once for the first entry and once for the return: the set-up did run again, and it renewed
    // the properties without replacing the components.
    EXPECT_EQ(sent("readyToConnectToSOs").size(), 2);
    EXPECT_EQ(&client.components(), components.data());
    EXPECT_EQ(client.app.roomProperties().welcomeMsg, "Back again");
}

TEST_F(Connection, TriesThreeTimesAtFirstThenReportsAndSaysSo)
{
    server.media().setBehaviour(Behaviour::Refuse);
    signOn();
    const QString banner =
        "Connection Error: NetConnection.Connect.Failed. Attempt %1 out of 3 to reconnect in 4 seconds.";
    ASSERT_TRUE(advanceUntilText(banner.arg(2)));
    ASSERT_TRUE(advanceUntilText(banner.arg(3)));
    ASSERT_TRUE(advanceUntilText("Connection lost."));

    // Three attempts with four methods each.
    EXPECT_EQ(server.media().attempts().size(), 12);
    EXPECT_EQ(reports().value(0).fields,
              Value::Record({{"roomID", "345"},
                             {"vsip", "127.0.0.1"},
                             {"companyID", "12"},
                             {"mobile", "true"},
                             {"state", "CONNECTING"},
                             {"isPresenter", "false"},
                             {"pw", client.app.settings().failureReportPassword()}}));
}

TEST_F(Connection, FollowsTheFailureReportToAnotherServer)
{
    client.enter();
    server.media().setBehaviour(Behaviour::Refuse);
    // The server starts serving again only when the report arrives, so a connection can succeed
    // only after it. The line break at the end of the reply must not become part of the host name.
    server.web().handle(ServicePages::FAILURE_REPORT, [&](const auto &) {
        server.media().setBehaviour(Behaviour::Serve);
        return devserver::WebResponse{"1,spare.localhost\n"};
    });
    cutTheLine();
    ASSERT_TRUE(advanceUntilText("Attempt 4 out of 4"));
    ASSERT_TRUE(advanceUntilConnects(2));
    EXPECT_TRUE(server.media().connects().last().address.startsWith("rtmp://spare.localhost:"));
    // One connect on entry, four attempts of four methods after the loss, and one to the new
    // server. After a loss there are four attempts, not the three of a first sign-on.
    EXPECT_EQ(server.media().attempts().size(), 1 + 4 * 4 + 1);
    EXPECT_FALSE(window.showsText("Connection"));
}

TEST_F(Connection, ReportsNothingFromAPersonalReplay)
{
    server.media().setBehaviour(Behaviour::Refuse);
    client.open("ostrelin:12,0,,,,,,,,,,,,,,900,,,,,5");
    ASSERT_TRUE(client.advanceUntil([&] { return server.media().attempts().size() == 12; }));
    // That nothing more happens can only be seen once time has passed, so the clock runs on for 10
    // seconds before the counts are checked again.
    const auto until = client.clock().elapsed() + 10s;
    ASSERT_TRUE(client.advanceUntil([&] { return client.clock().elapsed() > until; }));
    EXPECT_EQ(server.media().attempts().size(), 12);
    EXPECT_TRUE(reports().isEmpty());
    EXPECT_TRUE(window.showsText("Attempt 3 out of 3"));
}

TEST_F(Connection, TakesTheBannerDownWhenASecondAttemptSucceedsBeforeTheRoomIsSetUp)
{
    // Without this key the room is not set up after the connect, so the banner has to come down on
    // the connection alone.
    server.room().state().remove("roomActive");
    server.media().setBehaviour(Behaviour::Refuse);
    signOn();
    ASSERT_TRUE(advanceUntilText("Attempt 2 out of 3"));
    server.media().setBehaviour(Behaviour::Serve);
    ASSERT_TRUE(advanceUntilConnects(1));
    EXPECT_FALSE(window.showsText("Attempt"));
}

TEST_F(Connection, MovesToAnotherServerWithoutABannerButAnnouncesALaterLoss)
{
    client.enter();
    // The first argument names the server to leave. It does not match the one in use, so the
    // client stays where it is.
    call("moveToNewVS", {"not this one", "wrong.localhost"});
    client.clock().advance(1s);
    EXPECT_TRUE(client.app.nc().isConnected());

    call("moveToNewVS", {"127.0.0.1", "next.localhost"});
    // An ordinary loss would have shown its banner after 2 seconds; at 3 the client is off the
    // line and silent.
    client.clock().advance(3s);
    EXPECT_FALSE(client.app.nc().isConnected());
    EXPECT_FALSE(window.showsText("Connection lost"));
    client.clock().advance(2s);
    client.finishJoining();
    EXPECT_TRUE(server.media().connects().last().address.startsWith("rtmp://next.localhost:"));

    // The silence belongs to the move alone, so a real loss afterwards is announced as usual.
    cutTheLine();
    client.clock().advance(2s);
    EXPECT_TRUE(window.waitForText("Connection lost..."));
}

TEST_F(Connection, EndsTheRoomWhenEveryMethodIsRejected)
{
    server.room().accessPassword = "other";
    signOn();
    ASSERT_TRUE(advanceUntilText("The meeting has been ended by *** SYSTEM ***."));
    // A rejection still counts as a connect, so all four methods were tried, once each. The room
    // then ends instead of starting another attempt.
    EXPECT_EQ(server.media().connects().size(), 4);
    EXPECT_TRUE(window.waitForText(client.app.serviceURL()));
}

TEST_F(Connection, LeavesARejectionForAnyOtherReasonAlone)
{
    server.media().rejectWith(5);
    signOn();
    ASSERT_TRUE(client.advanceUntil([&] { return server.media().connects().size() == 4; }));
    const auto until = client.clock().elapsed() + 10s;
    ASSERT_TRUE(client.advanceUntil([&] { return client.clock().elapsed() > until; }));
    // Still four after 10 more seconds: this rejection leads to no retry, banner, ending or
    // report.
    EXPECT_EQ(server.media().connects().size(), 4);
    EXPECT_FALSE(window.showsText("Connection"));
    EXPECT_FALSE(window.showsText("*** SYSTEM ***"));
    EXPECT_TRUE(reports().isEmpty());
}
