#include "support/ClientTest.h"

using namespace std::chrono_literals;

class RoomViewLayout : public ClientTest
{
protected:
    using Places = QList<QRect>;

    /// Of the users list, the chat and the stage; null for one that does not show.
    Places places()
    {
        window.settle();
        Places all;
        for (const char *name : {"usersManager", "chatManager", "imagesManager"}) {
            const QQuickItem *item = window.find(name);
            all.append(item ? Window::rectOf(*item).toRect() : QRect());
        }
        return all;
    }

    void choose(const QString &chatSize)
    {
        client.clock().advance(2s);
        window.tap(chatSize);
    }

    const Places SMALL{{0, 60, 210, 283}, {0, 343, 210, 425}, {210, 60, 814, 708}};
    const Places FULL{{0, 60, 210, 708}, {210, 60, 814, 708}, {}};
    const Places STAGE_ONLY{{}, {}, {0, 60, 1024, 708}};
};

TEST_F(RoomViewLayout, FollowsTheChatSizeSelector)
{
    client.enter();
    EXPECT_EQ(places(), SMALL);
    EXPECT_FALSE(window.shows("chatSelectorBar"));

    for (const auto &[size, expected] :
         {std::pair{"No Chat", STAGE_ONLY},
          {"Large", {{0, 60, 420, 283}, {0, 343, 420, 425}, {420, 60, 604, 708}}},
          {"Full", FULL},
          {"Small", SMALL}}) {
        choose(size);
        EXPECT_EQ(places(), expected) << size;
    }

    choose("Full");
    window.tap("btnAbout");
    window.tap("btnBack");
    EXPECT_EQ(places(), FULL);
}

TEST_F(RoomViewLayout, FollowsThePresentersCollapseKeys)
{
    client.enter();
    setKey("collapseChatArea", false);
    EXPECT_EQ(places(), (Places{{0, 60, 210, 708}, {}, SMALL[2]}));
    removeKey("collapseChatArea");
    EXPECT_EQ(places(), (Places{{0, 60, 210, 297}, {0, 357, 210, 411}, SMALL[2]}));

    choose("Large");
    setKey("collapseRightSide", true);
    EXPECT_EQ(places(), STAGE_ONLY);
    removeKey("collapseRightSide");
    EXPECT_EQ(places(), SMALL);
}

TEST_F(RoomViewLayout, GivesTheChatTheMainAreaOfARoomWithoutAStage)
{
    server.room().properties.set("imageTabs", 0);
    client.enter();
    EXPECT_EQ(places(), (Places{SMALL[0], {210, 60, 814, 425}, {}}));
    choose("No Chat");
    EXPECT_EQ(places(), (Places{{}, {0, 60, 1024, 425}, {}}));
}

/// The column keeps its share of the width however narrow the screen, so that the stage keeps the rest.
TEST(RoomViewLayoutOnAnUprightPhone, GivesTheColumnItsShareOfTheWidth)
{
    devserver::Server server;
    TestClient client(server, {.screen = PHONE_PORTRAIT});
    client.enter();
    client.window.settle();
    // 210 of 1024 pixels, half as much again on a phone: 332 of its 1080.
    EXPECT_EQ(client.window.rectOf("leftContainer").width(), 332);
    EXPECT_EQ(client.window.rectOf("imagesManager").width(), 1080 - 332);

    client.clock().advance(2s);
    client.window.tap("Large");
    EXPECT_EQ(client.window.rectOf("leftContainer").width(), 2 * 332);
}

TEST(RoomViewBarOnAnUprightPhone, ShowsEveryChatSizeWholeAlsoWhileItReconnects)
{
    devserver::Server server;
    TestClient client(server, {.screen = PHONE_PORTRAIT});
    client.enter();
    client.clock().advance(2s);
    server.media().setBehaviour(devserver::MediaServer::Port::Rtmp, devserver::MediaServer::Behaviour::Stall);
    server.media().dropConnections();
    ASSERT_TRUE(waitUntil([&] { return !client.app.nc().isConnected(); }));
    client.clock().advance(6s);
    ASSERT_TRUE(client.window.waitFor("bi"));
    for (const char *size : {"No Chat", "Small", "Large", "Full"}) {
        EXPECT_FALSE(client.window.item(size).property("truncated").toBool()) << size;
    }
}
