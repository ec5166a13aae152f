/*
 * Checks what a viewer sees of a shared screen: when drawn changes become visible, what a change
 * of size does to the picture, and where and how the cursor is painted. Messages go in through the
 * client, and the results are read from its screen and cursor objects. The cursor is kept apart
 * from the picture, so its tests paint it onto a copy.
 */
#include "screen/ScreenClientFixture.h"

#include <QPainter>
#include <QSignalSpy>

using namespace rfbbytes;
using namespace std::chrono_literals;
using testing::ElementsAre;

namespace {

class SharedScreen : public ScreenClientFixture
{
protected:
    void moveCursor(QPoint position)
    {
        // The position travels in the rectangle's own header, so there is no payload.
        draw(rectangle({position, QSize(0, 0)}, VNCConst::ENCODING_CURSOR_POS));
    }

    QRgb painted(QPoint position) const
    {
        // Painting on a copy keeps the cursor out of the picture that later checks read.
        QImage image = client.screen()->screenData().copy();
        QPainter painter(&image);
        client.screen()->cursor().paint(painter);
        return image.pixel(position);
    }
};

TEST_F(SharedScreen, ShowsAnUnfinishedUpdateWithinASecondAndThenRests)
{
    start({2, 1});
    const QSignalSpy changes(client.screen(), &VNCScreen::changed);
    // The header announces two rectangles and only one follows, so the update stays unfinished.
    send(hex("00 00 0002") + fill({1, 0, 1, 1}, RED));
    EXPECT_THAT(shown(), ElementsAre(WHITE, WHITE));

    clock.advance(1s);
    EXPECT_THAT(shown(), ElementsAre(WHITE, RED));
    clock.advance(1min);
    // One signal after a whole minute: the partial picture is shown once and not again while
    // nothing new arrives.
    ASSERT_EQ(changes.size(), 1);
    EXPECT_EQ(changes[0][0].toRect(), QRect(1, 0, 1, 1));
}

TEST_F(SharedScreen, OnlyANewSizeWipesThePicture)
{
    start({2, 1});
    send(update({fill({0, 0, 2, 1}, RED), rectangle({0, 0, 2, 1}, VNCConst::ENCODING_DESKTOPSIZE)}));
    EXPECT_THAT(shown(), ElementsAre(RED, RED));
    send(update({fill({0, 0, 2, 1}, BLUE), rectangle({0, 0, 1, 1}, VNCConst::ENCODING_DESKTOPSIZE)}));
    EXPECT_THAT(shown(), ElementsAre(WHITE));
}

TEST_F(SharedScreen, WhatANewSizeLeftUndrawnShowsAsItWasShownAtTheNextUpdates)
{
    start({2, 1});
    send(update({rectangle({0, 0, 3, 2}, VNCConst::ENCODING_DESKTOPSIZE), fill({0, 0, 1, 1}, RED)}));
    EXPECT_THAT(shown(), ElementsAre(RED, WHITE, WHITE, WHITE, WHITE, WHITE));
    draw(fill({1, 1, 1, 1}, BLUE));
    // The blue pixel at (1, 1) has index 1 * 3 + 1 = 4 in the row-by-row list.
    EXPECT_THAT(shown(), ElementsAre(RED, WHITE, WHITE, WHITE, BLUE, WHITE));
    // From a row that nothing has drawn in since the new size showed.
    draw(rectangle({1, 1, 2, 1}, VNCConst::ENCODING_COPYRECT, hex("0000 0000")));
    // The copy takes red and white from the start of the top row, so red replaces the blue pixel.
    EXPECT_THAT(shown(), ElementsAre(RED, WHITE, WHITE, WHITE, RED, WHITE));
}

TEST_F(SharedScreen, PlacesTheCursorByItsHotSpotAndHidesItAtTheEdges)
{
    start({200, 150});
    const VNCCursor &cursor = client.screen()->cursor();
    const QByteArray shape = hex("000000 ffffff 80 80");
    draw(rectangle({5, 7, 1, 1}, VNCConst::ENCODING_XCURSOR, shape));
    moveCursor({100, 100});
    // The rectangle's position is the hot spot: 100 - 5 = 95 and 100 - 7 = 93.
    EXPECT_EQ(painted({95, 93}), BLACK);

    draw(rectangle({0, 0, 1, 1}, VNCConst::ENCODING_XCURSOR, shape));
    // A new shape with another hot spot leaves the cursor where it was until the next move.
    EXPECT_EQ(cursor.bounds(), QRect(95, 93, 1, 1));

    // The outermost columns and rows count as edges, here 0 and 199 across and 0 and 149 down.
    for (const QPoint edge : {QPoint(0, 9), QPoint(9, 0), QPoint(199, 9), QPoint(9, 149)}) {
        moveCursor(edge);
        EXPECT_EQ(painted(edge), WHITE);
    }
    for (const QPoint inside : {QPoint(1, 1), QPoint(198, 148)}) {
        moveCursor(inside);
        EXPECT_EQ(painted(inside), BLACK);
    }
}

TEST_F(SharedScreen, AnAllWhiteCursorInvertsThePicture)
{
    start({3, 1});
    draw(fill({0, 0, 3, 1}, RED));
    draw(rectangle({0, 0, 2, 1}, VNCConst::ENCODING_XCURSOR, hex("ffffff 000000 80 80")));
    // The mask 80 makes only the first pixel opaque, and it is white, so red ff0000 turns into
    // 00ffff.
    EXPECT_EQ(painted({0, 0}), 0xFF00FFFF);
    EXPECT_EQ(painted({1, 0}), RED);

    // The mask c0 adds a black second pixel. The cursor is no longer all white and is painted as
    // it is.
    draw(rectangle({0, 0, 2, 1}, VNCConst::ENCODING_XCURSOR, hex("ffffff 000000 80 c0")));
    EXPECT_EQ(painted({0, 0}), WHITE);
}

} // namespace
