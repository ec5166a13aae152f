/*
 * Checks the presence window from the server's call pollPresenceManager to the client's answer
 * presenceManagerResponse: when it opens, how long it waits and when nothing is sent back.
 */
#include "support/ClientTest.h"

using namespace std::chrono_literals;

class Presence : public ClientTest
{
protected:
    void SetUp() override { client.enter(); }
    void check(const Value::Record &info) { call("pollPresenceManager", {info}); }
    bool isAsked() { return window.shows("PresenceManagerWindow"); }
};

TEST_F(Presence, IsAnsweredUnlessTheCheckIsATest)
{
    check({{"size", 1}, {"test", true}});
    EXPECT_NEAR(window.rectOf("PresenceManagerWindow").width(), 0.8 * 1024, 1);
    window.screenshot("presence");
    window.tap("OK");
    EXPECT_TRUE(sent("presenceManagerResponse").isEmpty());

    check({{"size", 0}});
    client.clock().advance(20s);
    window.tap("OK");
    EXPECT_EQ(sent("presenceManagerResponse").size(), 1);
    EXPECT_FALSE(isAsked());
}

TEST_F(Presence, GoesUnansweredAtTheFirstChecksTime)
{
    // The second check comes while the first is open and does not extend it: the window is still
    // there at 2,999 ms and gone at 3,000, not after 60 seconds.
    check({{"showTime", 3}});
    check({{"showTime", 60}});
    client.clock().advance(2999ms);
    EXPECT_TRUE(isAsked());
    client.clock().advance(1ms);
    EXPECT_FALSE(isAsked());
    EXPECT_TRUE(sent("presenceManagerResponse").isEmpty());
}

TEST_F(Presence, IsNotAskedOfAPresenter)
{
    server.room().users().setField(client.userID(), "role", 2);
    check({{"showTime", 3}});
    EXPECT_FALSE(isAsked());
}
