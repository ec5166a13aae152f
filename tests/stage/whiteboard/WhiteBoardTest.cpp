/*
 * Tests the whiteboard component on a connection without a room. Records go into the server's
 * object wb1_so, exchange() carries them to the client, and the tests compare pixels of the
 * grabbed board, at two pixels to a board unit. Reading and drawing are spread over turns of the
 * event loop, so board() and pointers() first run these until nothing is due. Some tests instead
 * send changes while that work is still going on, to check the stacking order.
 */
#include "stage/whiteboard/BoardItem.h"
#include "stage/whiteboard/WhiteBoardComponent.h"
#include "support/ConnectedScreen.h"
#include "support/Heap.h"
#include "support/Printers.h"
#include "support/Wait.h"

#include <QAbstractItemModelTester>
#include <QRandomGenerator>

#include <gmock/gmock.h>

using namespace Qt::StringLiterals;

namespace {

constexpr QRgb PAPER = 0xFFFFFFFF;
constexpr QRgb RED_INK = 0xFFFF0000;
constexpr QRgb GREEN_INK = 0xFF00FF00;
constexpr QRgb BLUE_INK = 0xFF0000FF;

/// A record from the fields after the name, with commas for its separators.
QString shape(const char *fields)
{
    // The replacement also reaches into the text of a TE record, which therefore cannot contain a
    // comma here.
    return u"Ann,%1"_s.arg(QString::fromUtf8(fields)).replace(u',', u"~&"_s);
}

/// A filled square around the point 150, 150.
QString square(QRgb colour)
{
    // Records hold colours as decimal numbers without alpha: RED_INK becomes 16711680.
    return shape("RE,100,100,100,100,2,0,") + QString::number(colour & RGB_MASK);
}

class WhiteBoard : public testing::Test, protected ConnectedScreen
{
protected:
    WhiteBoard()
    {
        // Two pixels to a board unit, inside the frame.
        window.resize({1444, 1084});
    }

    void open(const Value::Record &contents = {})
    {
        // The object is filled before the component is shown, so a test starts with a board that
        // already has contents.
        object.set(u"activeBoardNb"_s, 1);
        object.merge(contents);
        show(tool);
    }

    /// Whole, though a long change list is read and a board of much ink drawn over several turns.
    QImage board()
    {
        exchange();
        const auto *item = qobject_cast<BoardItem *>(window.find(u"board"_s));
        // Each of the two can wait for the other: what is read gives more to draw, and ink is
        // drawn in frames. There is no item while no board is shown.
        while (tool.viewer()->isReadingDue() || (item && item->isDrawingDue())) {
            processEvents();
            window.drawNow();
        }
        return window.grab(u"board"_s).convertToFormat(QImage::Format_RGB32);
    }

    // Takes board units, and holds only at the window size set in the constructor. The default
    // point is the middle of square().
    QRgb inkAt(int x = 150, int y = 150) { return board().pixel(2 * x, 2 * y); }

    QList<QPointF> pointers()
    {
        exchange();
        while (tool.viewer()->isReadingDue()) {
            processEvents();
        }
        window.settle();
        QList<QPointF> positions;
        for (const QQuickItem *pointer : window.findAll(u"laserPointer"_s)) {
            positions += Window::rectOf(*pointer).topLeft();
        }
        return positions;
    }

    devserver::SharedObject &object = server.object(u"wb1_so"_s);
    // Being a member, it is made after the base class has connected, and destroyed before the
    // context that it uses.
    WhiteBoardComponent tool{context};
};

TEST_F(WhiteBoard, DrawsAllSevenShapesSharply)
{
    open({
        {"1_a", shape("RE,120,120,-100,-80,4,16711680,255")},
        {"1_b", shape("CI,150,40,100,80,4,16711680,65280")},
        {"1_c", shape("LI,280,40,0,80,1,255,-1")},
        {"1_d", shape("AR,20,250,300,0,20,16711680,-1")},
        {"1_e", shape("TE,400,40,NaN,NaN,45,255,-1,Hello <b>")},
        {"1_f", shape("FH,400,200,0,0,6,255,-1,100;0;100;100;7")},
        {"1_g", shape("HL,450,150,0,100,20,16711680,-1")},
        {"1_h", shape("RE,580,150,100,100,2,0,16777215")},
        {"1_0", shape("LI,560,200,140,0,4,65280,-1")},
        {"1_i", shape("AR,50,500,120,-120,6,255,-1")},
    });
    const QImage picture = board();
    window.screenshot(u"whiteboard"_s);
    ASSERT_EQ(picture.size(), QSize(1440, 1080));
    EXPECT_TRUE(object.isPersistent());

    const struct
    {
        const char *what;
        QPointF point;
        QRgb colour;
    } cases[] = {
        {"a rectangle's outline, drawn up and left", {20, 80}, RED_INK},
        {"its fill", {25, 45}, BLUE_INK},
        {"an ellipse's fill", {200, 80}, GREEN_INK},
        {"the corner outside it", {155, 45}, PAPER},
        {"a line of two pixels", {279.5, 80}, BLUE_INK},
        {"its second pixel", {280, 80}, BLUE_INK},
        {"the paper right beside it", {280.5, 80}, PAPER},
        {"an arrow's shaft", {100, 262}, RED_INK},
        {"its tip", {319, 250}, RED_INK},
        {"its barb", {262, 283}, RED_INK},
        {"the notch behind the barb", {260, 271}, PAPER},
        {"where a straight flank would not reach", {293, 272}, RED_INK},
        {"beyond the curved one", {293, 274}, PAPER},
        {"a stroke's first segment", {420, 200}, BLUE_INK},
        {"its second", {500, 280}, BLUE_INK},
        {"a highlighter on paper", {450, 170}, 0xFFFF8D8D},
        {"and over the stroke", {450, 200}, 0xFF72008D},
        {"a white fill, which is none", {630, 200}, GREEN_INK},
    };
    for (const auto &[what, point, colour] : cases) {
        EXPECT_EQ(QColor(picture.pixel((2 * point).toPoint())).name(), QColor(colour).name()) << what;
    }
    const auto holds = [&](const QRect &area, QRgb colour) {
        const QImage part = picture.copy(area);
        // No pixel has the second colour, so its mask is empty. The masks differ as soon as one
        // pixel in the area has the first.
        return part.createMaskFromColor(colour) != part.createMaskFromColor(0x12345678);
    };
    EXPECT_TRUE(holds({800, 80, 300, 120}, BLUE_INK)) << "the text";
    EXPECT_TRUE(holds({10, 10, 20, 24}, 0xFFBBBBBB)) << "the board's number";

    // The point is inside the ellipse, and the name is the first field of its record.
    window.hover({2 * 200, 2 * 80});
    EXPECT_TRUE(window.waitForText(u"Ann"_s));
}

TEST_F(WhiteBoard, ARecordWithMissingOrAbsurdNumbersOnlyRemovesItsShape)
{
    open();
    const QImage empty = board();
    for (const QString &record :
         {shape("ZZ,100,100,100,100,2,0,0"), shape("RE,100,100,100"), shape("RE,100,100,100,100,2,0"),
          shape("LI,100,,100,100,2,0,0"), shape("CI,100,100,nan,100,2,0,0"),
          shape("LI,0,0,1e300,1e300,2,0,0"), shape("LI,0,0,100,100,1e9,0,0"), shape("AR,100,100,0,0,9,0,0"),
          shape("FH,0,0,9,9,2,0,0,50;50;x;1"), shape("FH,0,0,9,9,2,0,0,") + u"50;"_s.repeated(100'000),
          shape("FH,0,0,9,9,900,0,0,") + u"0;0;700;500;"_s.repeated(5000),
          shape("TE,99,99,0,0,9,0,0,one,two"), QString()}) {
        // A valid shape under the same key comes first. If the bad record were merely ignored, the
        // red square would stay and the comparison would fail.
        object.set(u"1_a"_s, square(RED_INK));
        ASSERT_EQ(inkAt(), RED_INK);
        object.set(u"1_a"_s, record);
        // The longest record has 300,000 characters of points, so the message shows just its
        // beginning.
        EXPECT_EQ(board(), empty) << record.left(60).toStdString();
    }
}

TEST_F(WhiteBoard, ShapesThatReachFarBeyondTheBoardLeaveOnItWhatTheyWouldThere)
{
    // The line runs along the board's diagonal, through 0, 0 and 720, 540. The point 700, 20 is
    // 404 units away from it, within the 500 that half the pen covers.
    open({{"1_a", square(RED_INK)}, {"1_b", shape("LI,-14640,-10980,30000,22500,1000,65280,-1")}});
    EXPECT_EQ(inkAt(), GREEN_INK) << "a line of the widest pen across the board";
    EXPECT_EQ(inkAt(700, 20), GREEN_INK);
    object.set(u"1_c"_s, square(BLUE_INK));
    EXPECT_EQ(inkAt(), BLUE_INK) << "a shape over it";
    object.remove(u"1_b"_s);
    EXPECT_EQ(inkAt(50, 50), PAPER) << "the paper under the line";

    object.set(u"1_d"_s, shape("CI,-20000,-20000,40000,40000,900,65280,-1"));
    EXPECT_EQ(inkAt(50, 50), PAPER) << "an ellipse whose outline passes far from the board";
    // The right end of this ellipse is at 500, 300, and its pen reaches 200 units to either side.
    // The outline passes about 117 units below 360, 100, but stays some 240 away from 650, 100.
    object.set(u"1_d"_s, shape("CI,-29000,-300,29500,1200,400,65280,-1"));
    EXPECT_EQ(inkAt(360, 100), GREEN_INK) << "one whose outline crosses the board";
    EXPECT_EQ(inkAt(650, 100), PAPER);
    object.set(u"1_e"_s, shape("RE,-15000,-15000,30000,30000,1000,0,255"));
    EXPECT_EQ(inkAt(), BLUE_INK) << "a filled rectangle around the board";
    EXPECT_EQ(inkAt(700, 520), BLUE_INK);
}

TEST_F(WhiteBoard, AShownBoardWeighsNoMoreThanTheRecordsOfItsShapes)
{
    constexpr int SHAPES = 20'000;
    open();
    exchange();
    Value::Record shapes;
    for (int i = 0; i < SHAPES; ++i) {
        shapes.set(u"2_%1"_s.arg(i), shape("RE,100,100,30,20,2,0,255"));
    }
    const double empty = heapBytesInUse();
    // Board 1 is the active one, so these shapes of board 2 are stored but not shown. The heap is
    // that of the whole process, so the server's copy counts as well.
    object.merge(shapes);
    exchange();
    const double records = heapBytesInUse() - empty;
    object.set(u"activeBoardNb"_s, 2);
    ASSERT_EQ(inkAt(110, 110), BLUE_INK);
    // Showing the board may at most add as much again as the records took.
    EXPECT_LT(heapBytesInUse() - empty - records, records);
}

TEST_F(WhiteBoard, AHighlighterIsNoDarkerWhereALongScribbleCrossesItself)
{
    QString scribble = shape("HL,0,0,0,0,12,16711680,-1,");
    // With a fixed seed the scribble is the same in each run.
    QRandomGenerator random(1);
    for (int i = 0; i < 2000; ++i) {
        scribble += u"%1;%2;"_s.arg(random.bounded(300)).arg(random.bounded(300));
    }
    open({{"1_a", scribble}});
    // This is the colour of a single layer on paper. Painting each segment on its own would darken
    // the crossings.
    EXPECT_EQ(inkAt(), 0xFFFF8D8D);
}

TEST_F(WhiteBoard, ShapesStackByKeyAtFirstAndThenByTheirLatestChange)
{
    open({{"1_9", square(RED_INK)}, {"1_10", square(GREEN_INK)}});
    // Keys compare as strings, and "1_10" sorts before "1_9", so the red square is on top.
    EXPECT_EQ(inkAt(), RED_INK);
    object.set(u"1_10"_s, square(BLUE_INK));
    EXPECT_EQ(inkAt(), BLUE_INK);
    object.remove(u"1_10"_s);
    EXPECT_EQ(inkAt(), RED_INK);
}

/// More than a turn of the event loop reads, so that what comes next arrives while they are still being read.
Value::Record manyDots(int board, int count)
{
    Value::Record dots;
    for (int i = 0; i < count; ++i) {
        // The dots lie at 600, 500, away from the points where the tests look for ink.
        dots.set(u"%1_dot%2"_s.arg(board).arg(i), shape("LI,600,500,1,1,1,0,-1"));
    }
    return dots;
}

TEST_F(WhiteBoard, ReadsALongChangeListInTheOrderOfWhatCameAfterIt)
{
    Value::Record first = manyDots(1, 10'000);
    first.set(u"1_a"_s, square(RED_INK));
    open(first);
    EXPECT_EQ(inkAt(), RED_INK) << "the board shown on joining";

    Value::Record second = manyDots(1, 10'000);
    second.set(u"1_b"_s, square(RED_INK));
    object.merge(second);
    // Sent without an exchange in between, so it can arrive while the dots are still being read,
    // and must still end on top.
    object.set(u"1_c"_s, square(GREEN_INK));
    EXPECT_EQ(inkAt(), GREEN_INK) << "a change that came after the long list";

    Value::Record hidden = manyDots(2, 10'000);
    hidden.set(u"2_z"_s, square(RED_INK));
    object.merge(hidden);
    // Board 2 is read to its end here while it is hidden.
    board();
    // By key alone 2_z would cover 2_y and the point would be red. The blue square is the later
    // change, so it goes on top once the board is stacked.
    object.merge({{"2_y", square(BLUE_INK)}, {"activeBoardNb", 2}});
    EXPECT_EQ(inkAt(), BLUE_INK) << "a change that shows its board, which stacks its shapes by key first";

    object.merge(manyDots(3, 10'000));
    object.send(u"resetWB"_s);
    EXPECT_TRUE(window.waitFor(u"emptyWhiteBoard"_s)) << "the object left while being read";
}

TEST_F(WhiteBoard, DrawsShapesThatComeWhileMuchInkIsStillBeingDrawn)
{
    open();
    board();
    // Circles as large as the board with the widest pen take several frames to draw; the reading of the
    // shapes after them goes on meanwhile.
    Value::Record shapes;
    for (int i = 0; i < 20; ++i) {
        // Half the pen is 500 units, more than the 360 from the middle to the side, so each circle
        // inks the whole board.
        shapes.set(u"1_circle%1"_s.arg(i), shape("CI,0,0,720,540,1000,255,-1"));
    }
    shapes.merge(manyDots(1, 8000));
    shapes.set(u"1_last"_s, shape("RE,10,20,40,40,2,16711680,16711680"));
    object.merge(shapes);
    ASSERT_TRUE(waitUntil([&] { return tool.viewer()->isReadingDue(); }));
    const auto *item = qobject_cast<BoardItem *>(window.find(u"board"_s));
    // Draws a frame before each turn of events, so that drawing and reading alternate. board()
    // would do it the other way round.
    while (tool.viewer()->isReadingDue() || item->isDrawingDue()) {
        window.drawNow();
        processEvents();
    }
    EXPECT_EQ(inkAt(30, 40), RED_INK) << "a shape read after the circles, where they had been drawn";
}

TEST_F(WhiteBoard, ErasingLeavesExactlyWhatWasThere)
{
    // The highlighter is translucent, so repainting it over its own remains would darken it and
    // the comparison would show that.
    open({{"1_a", shape("HL,100,100,200,150,20,255,-1")}, {"1_b", shape("TE,120,120,0,0,30,0,-1,Under")}});
    const QImage before = board();
    for (const char *fields :
         {"TE,130,110,0,0,40,255,-1,Ågy\rf", "AR,150,100,20,90,9,0,-1", "LI,90,150,200,0,0,0,-1"}) {
        // The three shapes are awkward to bound: letters that reach above and below their line, an
        // arrow's barbs, and a line with a pen of width 0, which still leaves a mark.
        object.set(u"1_c"_s, shape(fields));
        EXPECT_NE(board(), before) << fields;
        object.remove(u"1_c"_s);
        EXPECT_EQ(board(), before) << fields;
    }
}

TEST_F(WhiteBoard, FollowsThePresentersBoard)
{
    show(tool);
    object.set(u"1_a"_s, square(RED_INK));
    exchange();
    EXPECT_TRUE(window.shows(u"emptyWhiteBoard"_s));

    // The keys of both boards begin with 1, so a shape has to be matched by the whole number
    // before the underscore.
    object.merge({{"activeBoardNb", 1}, {"1000000000_a", square(GREEN_INK)}});
    EXPECT_EQ(inkAt(), RED_INK);
    object.set(u"activeBoardNb"_s, 1'000'000'000);
    // Board 1 is hidden now. The change must be kept for when it is shown again.
    object.set(u"1_a"_s, square(BLUE_INK));
    EXPECT_EQ(inkAt(), GREEN_INK);
    object.set(u"activeBoardNb"_s, u"1"_s);
    // Removing the key does not change the board: the one chosen last, given here as a string,
    // stays.
    object.remove(u"activeBoardNb"_s);
    EXPECT_EQ(inkAt(), BLUE_INK);
}

TEST_F(WhiteBoard, EachLaserPointerShowsAtItsPointOfTheBoard)
{
    const QAbstractItemModelTester tester(tool.viewer()->laserPointers(),
                                          QAbstractItemModelTester::FailureReportingMode::Fatal);
    open({{"laserXY", Value::List{100, 50, 1}}});
    // Lets the client take the first position before the second one replaces it under the same
    // key. The third number tells the pointers apart.
    exchange();
    object.set(u"laserXY"_s, Value::List{300, 200, 2});
    EXPECT_THAT(pointers(), testing::ElementsAre(QPointF(201, 101), QPointF(601, 401)));

    object.set(u"laserXY"_s, Value::List{-100, 0, 1});
    // The negative position has hidden pointer 1, and removing the key leaves pointer 2 where it
    // is.
    object.remove(u"laserXY"_s);
    window.resize({724, 744});
    // The board is now at one pixel to a unit and centred in the height: 200 + (740 - 540) / 2 + 1
    // = 301.
    EXPECT_THAT(pointers(), testing::ElementsAre(QPointF(301, 301)));

    object.replace({{"activeBoardNb", 1}});
    EXPECT_THAT(pointers(), testing::IsEmpty());
}

TEST_F(WhiteBoard, MessagesReachOnlyTheListedOperations)
{
    open({{"1_a", square(RED_INK)}});
    exchange();
    // This is a slot of every QObject, so calling methods by the name in a message would destroy
    // the receiver.
    object.send(u"deleteLater"_s);
    object.send(u"clearAllBoards"_s);
    object.send(u"onSyncWbSO"_s, {Value::List{Value::Record{{"code", "delete"}, {"name", "1_a"}}}});
    object.send(u"resizeBoard"_s, {"wide"});
    // Of the messages up to here, this one alone has an effect, a single pointer.
    object.send(u"showLaserPointer"_s, {10, 10, 4});
    EXPECT_EQ(inkAt(), RED_INK);
    EXPECT_THAT(pointers(), testing::SizeIs(1));

    object.send(u"resetWB"_s);
    EXPECT_TRUE(window.waitFor(u"emptyWhiteBoard"_s));
    tool.viewer()->resizeBoard(1e9);
    EXPECT_LE(tool.viewer()->boardSize().width(), 8192);
}

} // namespace
