/*
 * Checks the whiteboard inside a whole room, from the server's shared object to the pixels in the
 * window. The board is filled before the client enters, then the connection is dropped, and a
 * change made after rejoining has to show as well.
 */
#include "support/ClientTest.h"

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

using WhiteBoardInRoom = ClientTest;

TEST_F(WhiteBoardInRoom, ShowsInItsTabAndIsLiveAgainAfterAReconnection)
{
    devserver::SharedObject &board = server.object(u"wb1_so"_s);
    // Polls, as a change reaches the window some time after it is set on the server. The circle
    // starts at 260, 170 and is 200 wide and high, so its centre is the board's middle, 360, 270.
    const auto middleBecomes = [this](const QColor &colour) {
        return waitUntil([&] {
            const QImage picture = window.grab(u"board"_s);
            return picture.pixelColor(picture.rect().center()) == colour;
        });
    };
    board.merge({{"activeBoardNb", 1},
                 {"1_a", "Ann~&CI~&260~&170~&200~&200~&4~&0~&16711680"},
                 {"1_b", "Ann~&TE~&60~&40~&0~&0~&20~&255~&-1~&Plan for the quarter"},
                 {"laserXY", Value::List{500, 150, 7}}});
    client.enter();
    setKey(u"imagesTabNavigatorID"_s, "myWhiteBoard");
    EXPECT_TRUE(middleBecomes(Qt::red));
    EXPECT_TRUE(window.shows(u"laserPointer"_s));
    window.screenshot(u"room-whiteboard"_s);

    server.media().dropConnections();
    ASSERT_TRUE(waitUntil([this] { return !client.app.nc().isConnected(); }));
    client.clock().advance(4s);
    client.finishJoining();
    board.set(u"1_a"_s, "Ann~&CI~&260~&170~&200~&200~&4~&0~&255");
    EXPECT_TRUE(middleBecomes(Qt::blue));
}

} // namespace
