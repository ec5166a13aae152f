/*
 * Feeds hand-made RFB messages to the screen client and compares the resulting pixels, or the
 * pointer's shape, with exact expectations. The byte builders make rectangles, which go in through
 * the fixture's helpers or straight into vncData where a test needs to watch the reading turn by
 * turn. A started frame is white, so a pixel that is still white was not drawn. Tight streams,
 * colour maps and hextile colours live on between messages, which makes the order of the steps
 * part of several tests. Many tests also require an empty log, so that input which is merely odd
 * passes without complaint.
 */
#include "screen/ScreenClientFixture.h"

#include <QSignalSpy>
#include <QtEndian>

using namespace rfbbytes;
using namespace std::chrono_literals;
using testing::Each;
using testing::ElementsAre;

namespace {

// What the recorded shares hold is not repeated here.
using Encodings = ScreenClientFixture;

// Adds the data as it is given, so that a caller can pass a deflated block, a JPEG picture, or
// fewer than 12 bytes, which Tight sends uncompressed.
QByteArray tight(const QRect &area, const char *header, const QByteArray &data)
{
    return rectangle(area, VNCConst::ENCODING_TIGHT, hex(header) + data);
}

TEST_F(Encodings, TightTakesEveryFilterStreamAndReset)
{
    // Four pixels of three bytes make 12 bytes, the least that Tight compresses.
    const QByteArray rgbw = hex("ff0000 00ff00 0000ff ffffff");
    const QByteArray bgrk = hex("0000ff 00ff00 ff0000 000000");
    // The order of the cases matters, as they share one connection and its streams. Stream 3 is
    // used, reset by the fill with 88, and only then given a newly deflated block; 01 does the
    // same for stream 0 in one go. The gradient adds each pixel to its left neighbour modulo 256:
    // 01 after ff gives 00, so 01ff00 behind red becomes green. The palette byte 02 means three
    // colours, so the indices 3 and 255 lie beyond it and come out black.
    const struct
    {
        const char *what;
        const char *header;
        QByteArray data;
        QList<QRgb> expected;
    } cases[] = {
        {"explicit copy filter", "40 00", deflated(rgbw), {RED, GREEN, BLUE, WHITE}},
        {"stream 3", "30", deflated(bgrk), {BLUE, GREEN, RED, BLACK}},
        {"a reset of its own stream", "01", deflated(rgbw), {RED, GREEN, BLUE, WHITE}},
        {"a fill that resets stream 3", "88", hex("0000ff"), {BLUE, BLUE, BLUE, BLUE}},
        {"stream 3 after that", "30", deflated(bgrk), {BLUE, GREEN, RED, BLACK}},
        {"type 10 is stream 2", "a0", deflated(rgbw), {RED, GREEN, BLUE, WHITE}},
        {"gradient", "50 02", deflated(hex("ff0000 01ff00 0001ff ffff00")), {RED, GREEN, BLUE, WHITE}},
        {"an index beyond the palette",
         "40 01 02 ff0000 00ff00 0000ff",
         hex("00 02 03 ff"),
         {RED, BLUE, BLACK, BLACK}},
        {"a little surplus", "01", deflated(rgbw + "more"), {RED, GREEN, BLUE, WHITE}},
    };
    start({4, 1});
    for (const auto &[what, header, data, expected] : cases) {
        draw(tight({0, 0, 4, 1}, header, data));
        EXPECT_EQ(shown(), expected) << what;
    }
    EXPECT_THAT(log, testing::IsEmpty());
}

TEST_F(Encodings, JpegLandsInWireOrderAndABadOrOversizedOneDrawsNothing)
{
    start({4, 1});
    // The red fill lies over the second pixel of the first picture and must win, though a picture
    // may take longer to decode. Three pictures that cannot be used aim at pixel 2, which stays
    // white, and the blue fill behind them shows that reading went on past each.
    send(update({tight({0, 0, 2, 1}, "90", jpeg({2, 1}, BLACK)), fill({1, 0, 1, 1}, RED),
                 tight({2, 0, 1, 1}, "90", jpeg({64, 64}, BLACK)),
                 tight({2, 0, 64, 64}, "90", jpeg({64, 64}, BLACK)),
                 tight({2, 0, 1, 1}, "90", withLength("no image")), fill({3, 0, 1, 1}, BLUE)}));
    clock.advance(2s);
    EXPECT_THAT(shown(), ElementsAre(BLACK, RED, WHITE, BLUE));
    EXPECT_EQ(fullImagesWanted, 0);
}

TEST_F(Encodings, AColourMapCanChangeAndOutlivesAReset)
{
    // A quality of 8 selects the colour map even at 32 bits a pixel, so the raw pixels below are
    // one byte each.
    client.connect({.frameSize = {3, 1}, .bitsPerPixel = 32, .imageQuality = 8});
    // Entries hold 16 bits a channel, of which the high byte is shown: 12ff 0001 ffff becomes
    // 1200FF. Entry 1 is black here and turns red with the next message, which leaves entry 0
    // alone.
    client.vncData(hex("01 00 0000 0002 12ff0001ffff 000000000000"), false, 1);
    send(hex("01 00 0001 0001 ffff00000000"));
    // No message has this type, so the client gives up its place in the stream and asks for a full
    // image.
    send(hex("ff"));
    ASSERT_EQ(fullImagesWanted, 1);

    // The new image brings no colours with it, so the first two pixels prove that the map was
    // kept. Entry 2 was never set and reads as black.
    client.vncData(update({rectangle({0, 0, 3, 1}, VNCConst::ENCODING_RAW, hex("00 01 02"))}), false, 1);
    EXPECT_THAT(shown(), ElementsAre(0xFF1200FF, RED, BLACK));
}

TEST_F(Encodings, ARectangleGoesOnInTheNextMessage)
{
    start({33, 1});
    // Bell, cut text, and then three tiles: the last keeps both colours of the first across the raw one.
    send(hex("02  03 000000 00000002 6869")
         + update({rectangle({0, 0, 33, 1}, VNCConst::ENCODING_HEXTILE, hex("06 0000ff00 ff000000"))}));
    // An empty message in the middle of a rectangle must neither end it nor disturb it.
    send({});
    send(hex("01") + hex("00ff0000").repeated(16));
    // Two of the three tiles have been read, but nothing shows until the update is complete.
    EXPECT_THAT(shown(), Each(WHITE));
    // The last tile is one pixel wide. It names no colours, only one sub-rectangle of 1 by 1 at
    // its corner, which takes the blue foreground set by the first tile.
    send(hex("08 01 0000"));
    EXPECT_EQ(shown(), QList<QRgb>(16, RED) + QList<QRgb>(16, GREEN) + QList{BLUE});
}

TEST_F(Encodings, AMessageMayEndAfterEveryStepOfATightRectangle)
{
    start({4, 1});
    const QByteArray data = deflated(hex("ff0000 00ff00 0000ff ffffff"));
    // The steps are the message type, padding and count, the rectangle's header, control byte,
    // filter, and the deflated block in two parts. The second rectangle is a JPEG of length zero,
    // which draws nothing and ends the update.
    for (const QByteArray &step :
         {hex("00"), hex("00 0002"), tight({0, 0, 4, 1}, "", {}), hex("40"), hex("00"), data.first(1),
          data.sliced(1), tight({0, 0, 1, 1}, "90", hex("00"))}) {
        send(step);
    }
    EXPECT_THAT(shown(), ElementsAre(RED, GREEN, BLUE, WHITE));
    EXPECT_THAT(log, testing::IsEmpty());
}

TEST_F(Encodings, DrawingIsClippedToTheFrame)
{
    const QByteArray red = hex("0000ff00");
    const struct
    {
        qint32 encoding;
        QByteArray payload;
    } cases[] = {
        {VNCConst::ENCODING_RAW, red.repeated(16)},
        {VNCConst::ENCODING_RRE, hex("00000001 00000000") + red + hex("0000 0000 ffff ffff")},
        {VNCConst::ENCODING_TIGHT, hex("80 ff0000")},
        {VNCConst::ENCODING_TIGHT, hex("90") + jpeg({2, 2}, RED)},
    };
    for (const auto &[encoding, payload] : cases) {
        // The first position lies just right of the frame, the second is the largest that 16 bits
        // hold, where adding the width would overflow them, and the third overlaps the frame in
        // its last pixel alone.
        for (const QPoint position : {QPoint(2, 0), QPoint(65535, 65535), QPoint(1, 1)}) {
            SCOPED_TRACE(payload.toHex().left(16).toStdString());
            start({2, 2});
            draw(rectangle({position, QSize(4, 4)}, encoding, payload));
            // JPEG is lossy, so its red may come back one step darker.
            const auto last =
                position.x() == 1 ? testing::Matcher<QRgb>(testing::AnyOf(RED, 0xFFFE0000)) : WHITE;
            EXPECT_THAT(shown(), ElementsAre(WHITE, WHITE, WHITE, last));
            EXPECT_THAT(log, testing::IsEmpty());
        }
    }
}

TEST_F(Encodings, ACopyTakesOnlyWhatLiesInTheFrame)
{
    start({3, 1});
    draw(fill({2, 0, 1, 1}, RED));
    // The source lies outside the frame here, and the target does in the next copy, so neither
    // changes a pixel. The last copy reads from x = 2, where one column is left, and so changes
    // pixel 0 but not pixel 1.
    draw(rectangle({0, 0, 8, 8}, VNCConst::ENCODING_COPYRECT, hex("ffff ffff")));
    draw(rectangle({65535, 0, 8, 8}, VNCConst::ENCODING_COPYRECT, hex("0000 0000")));
    draw(rectangle({0, 0, 8, 8}, VNCConst::ENCODING_COPYRECT, hex("0002 0000")));
    EXPECT_THAT(shown(), ElementsAre(RED, WHITE, RED));
}

/// A frame larger than the reader's slice of work in one turn, so that a drawing of all of it takes several.
constexpr QSize LARGE(2048, 2048);

// The count of sub-rectangles comes first, big-endian, then the background. Each sub-rectangle is
// a colour of four bytes and x, y, width and height of two bytes each.
QByteArray rre(const QRect &area, const char *background, const QList<QByteArray> &subRectangles)
{
    QByteArray payload(4, 0);
    qToBigEndian(quint32(subRectangles.size()), payload.data());
    return rectangle(area, VNCConst::ENCODING_RRE, payload + hex(background) + subRectangles.join());
}

TEST_F(Encodings, ALargeDrawingFromFewBytesTakesSeveralTurnsAndShowsWholeAtTheEnd)
{
    const QRect whole(QPoint(), LARGE);
    const QRect lowerHalf(0, LARGE.height() / 2, LARGE.width(), LARGE.height() / 2);
    const struct
    {
        const char *what;
        QByteArray rectangle;
        QRgb upper;
        QRgb lower;
    } cases[] = {
        {"a Tight fill", fill(whole, GREEN), GREEN, GREEN},
        {"an RRE background", rre(whole, "0000ff00", {}), RED, RED},
        {"an RRE sub-rectangle", rre(whole, "0000ff00", {hex("ff000000 0000 0400 0800 0400")}), RED, BLUE},
        {"a copy of the upper half", rectangle(lowerHalf, VNCConst::ENCODING_COPYRECT, hex("0000 0000")),
         BLACK, BLACK},
    };
    for (const auto &[what, drawing, upper, lower] : cases) {
        start(LARGE);
        draw(fill({0, 0, LARGE.width(), LARGE.height() / 2}, BLACK));
        // Made after the black half is drawn, so that it counts the signals of the drawing under
        // test alone.
        const QSignalSpy changes(client.screen(), &VNCScreen::changed);
        client.vncData(update({drawing}), true, 0);
        int laterTurns = 0;
        for (; client.isReading(); ++laterTurns) {
            // The lower half stays white to the last turn, since a half-drawn picture must not be
            // seen.
            EXPECT_EQ(client.screen()->screenData().pixel(0, LARGE.height() - 1), WHITE) << what;
            QCoreApplication::processEvents();
        }
        EXPECT_GE(laterTurns, 2) << what << ": drawn a slice a turn";
        const QImage &shown = client.screen()->screenData();
        EXPECT_EQ(shown.pixel(LARGE.width() - 1, 0), upper) << what;
        EXPECT_EQ(shown.pixel(0, LARGE.height() - 1), lower) << what;
        EXPECT_EQ(changes.size(), 1) << what << ": the bands are told as one";
    }
    EXPECT_THAT(log, testing::IsEmpty());
}

TEST_F(Encodings, AFrameLeftWhiteByANewSizeOrAFlipBackIsMadeOverSeveralTurnsAndShowsWholeAtTheEnd)
{
    const QSize small(64, 64);
    const QByteArray grow = rectangle({QPoint(), LARGE}, VNCConst::ENCODING_DESKTOPSIZE);
    const QByteArray shrink = rectangle({QPoint(), small}, VNCConst::ENCODING_DESKTOPSIZE);
    const QByteArray dot = fill({0, 0, 1, 1}, GREEN);
    // In the second case the size ends where it began, yet the old red must not survive: the flip
    // through the small size leaves the frame white apart from the dot.
    const struct
    {
        const char *what;
        QSize from;
        QList<QByteArray> rectangles;
    } cases[] = {
        {"a new size", small, {grow, dot}},
        {"a flip back to the frame's size", LARGE, {shrink, grow, dot}},
    };
    for (const auto &[what, from, rectangles] : cases) {
        start(from);
        draw(fill({QPoint(), from}, RED));
        client.vncData(update(rectangles), true, 0);
        int laterTurns = 0;
        for (; client.isReading(); ++laterTurns) {
            // The old picture stays on show while the new one is being made.
            EXPECT_EQ(client.screen()->screenData().pixel(0, 0), RED) << what;
            QCoreApplication::processEvents();
        }
        // Taking the size twice and the end of the update take three; making the rows white, a slice a turn.
        EXPECT_GE(laterTurns, 4) << what;
        const QImage &shown = client.screen()->screenData();
        EXPECT_EQ(shown.size(), LARGE) << what;
        EXPECT_EQ(shown.pixel(0, 0), GREEN) << what;
        EXPECT_EQ(shown.pixel(LARGE.width() - 1, LARGE.height() - 1), WHITE) << what;
    }
    EXPECT_THAT(log, testing::IsEmpty());
}

TEST_F(Encodings, ACopyOfManyBandsOntoItselfKeepsEveryRowInEitherDirection)
{
    // Every row has a colour of its own, in the first column.
    QByteArray column;
    // The row number serves as the pixel, with blue in the lowest byte: row 1027 is 03 04 00 00,
    // which shows as FF000403.
    for (int y = 0; y < LARGE.height(); ++y) {
        column += QByteArray(4, 0);
        qToLittleEndian(quint32(y), column.data() + column.size() - 4);
    }
    const auto rowColour = [](int y) { return BLACK | QRgb(y); };
    // Source and target overlap in all but one row. Copying downwards from the top would overwrite
    // each row before it is read and repeat row 0 throughout, and copying upwards from the bottom
    // would do the same with the last row. Bands must keep to that order among themselves too.
    const struct
    {
        const char *what;
        QRect target;
        QByteArray source;
        int shift;
    } cases[] = {
        {"one row down", {0, 1, 8, LARGE.height() - 1}, hex("0000 0000"), 1},
        {"one row up", {0, 0, 8, LARGE.height() - 1}, hex("0000 0001"), -1},
    };
    for (const auto &[what, target, source, shift] : cases) {
        start(LARGE);
        draw(rectangle({0, 0, 1, LARGE.height()}, VNCConst::ENCODING_RAW, column));
        draw(rectangle(target, VNCConst::ENCODING_COPYRECT, source));
        const QImage &shown = client.screen()->screenData();
        for (int y = target.top(); y <= target.bottom(); ++y) {
            ASSERT_EQ(shown.pixel(0, y), rowColour(y - shift)) << what << ", row " << y;
        }
    }
}

TEST_F(Encodings, CursorShapesAreMaskedAndOnlyRichOnesTinted)
{
    start({8, 8});
    const auto shape = [this] { return pixelsOf(client.screen()->cursor().shape()); };

    // The mask 80 covers the first pixel only, which becomes opaque. The third has an alpha of its
    // own, 80, and keeps it without the mask. The tint turns black into CC1100 and white into
    // FFD0BF.
    draw(rectangle({0, 0, 3, 1}, VNCConst::ENCODING_CURSOR, hex("00000000 00000000 ffffff80  80")));
    EXPECT_THAT(shape(), ElementsAre(0xFFCC1100, 0x00CC1100, 0x80FFD0BF));

    // The bitmap a0 is 101 and the mask c0 is 110: a set bit takes the first colour, a clear one
    // the second, and the third pixel is masked out.
    draw(rectangle({0, 0, 3, 1}, VNCConst::ENCODING_XCURSOR, hex("000000 ffffff  a0  c0")));
    EXPECT_THAT(shape(), ElementsAre(BLACK, WHITE, 0));

    // A shape without area has no payload and leaves a single transparent pixel.
    draw(rectangle({0, 0, 0, 9}, VNCConst::ENCODING_XCURSOR));
    EXPECT_THAT(shape(), ElementsAre(0));

    // Wider than any pointer: read past, and the fill behind it is read as such.
    const int wide = VNCConst::MAX_CURSOR_SIDE + 1;
    // The payload is two colours of three bytes and two bit rows rounded up to whole bytes. Were
    // its length misjudged, the fill would not be found and the first pixel would not turn red.
    send(update(
        {rectangle({0, 0, wide, 1}, VNCConst::ENCODING_XCURSOR, QByteArray(6 + 2 * ((wide + 7) / 8), '\xff')),
         fill({0, 0, 1, 1}, RED)}));
    EXPECT_THAT(shape(), ElementsAre(0));
    EXPECT_EQ(shown().first(), RED);
    EXPECT_THAT(log, testing::IsEmpty());
}

} // namespace
