/*
 * Drives a VNC client with hand-made server messages and checks the picture, the log and the
 * requests for a new full image or stream state. Numbered updates are held until a full image has
 * arrived and, on connections that need it, the stream state too; the next update then releases
 * them in order. Gaps in the numbers and unreadable messages make the client ask for a fresh
 * picture, at a limited rate. Other tests bound the work, the memory and the screen sizes that
 * input can claim. Time passes only by advancing the fixture's clock, which makes the exact limits
 * testable.
 */
#include "screen/ScreenClientFixture.h"

using namespace rfbbytes;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using testing::ElementsAre;

namespace {

class ScreenClient : public ScreenClientFixture
{
protected:
    // With the last setting true, the client also waits for onTightStatus() before it releases
    // held updates.
    void startTight() { client.connect({QSize(2, 1), 32, true}); }
    void sendFullImage(QRgb colour) { client.vncData(update({fill({0, 0, 2, 1}, colour)}), false, 1); }
    void sendFill(int width, QRgb colour, qint32 index)
    {
        send(update({fill({0, 0, width, 1}, colour)}), index);
    }
};

TEST_F(ScreenClient, HoldsUpdatesUntilTheOneAfterTheFullImage)
{
    client.connect({QSize(2, 1)});
    sendFill(2, RED, 7);
    sendFullImage(BLACK);
    EXPECT_THAT(shown(), ElementsAre(BLACK, BLACK));
    // The full image alone releases nothing. This update does: 7 paints both pixels red, then 90
    // paints the first one blue. The 20 bytes in the log are 4 of message header, 12 of rectangle
    // header and 4 of payload.
    sendFill(1, BLUE, 90);
    EXPECT_THAT(shown(), ElementsAre(BLUE, RED));
    EXPECT_THAT(log, ElementsAre(u">>>>>>>>>> processFirstImage"_s,
                                 u">>>>>>>>>> processPendingUpdate Add [0] with Size [20]"_s));
}

TEST_F(ScreenClient, ALateJoinerAlsoWaitsForTheStreamState)
{
    startTight();
    sendFill(2, RED, 40);
    sendFullImage(BLACK);
    sendFill(1, GREEN, 41);
    client.onTightStatus({});
    // The state wanted is the one just before the first held update, 40 - 1 = 39.
    EXPECT_THAT(statesWanted, ElementsAre(39));
    EXPECT_THAT(shown(), ElementsAre(BLACK, BLACK));
    sendFill(1, BLUE, 42);
    // The second pixel is red only if update 40 was kept and drawn; 41 and 42 then both paint the
    // first pixel, so the later one wins.
    EXPECT_THAT(shown(), ElementsAre(BLUE, RED));
}

TEST_F(ScreenClient, OnlyTheSecondMissingNumberIsAGap)
{
    const struct
    {
        QList<qint32> numbers;
        // A single missing number is forgiven once: 7 in the first row, whereas 11 in the second
        // row is the second one missing. From 5 to 8 two are missing at once. Going backwards is
        // no gap. The last row jumps from the lowest to the highest number, a distance that does
        // not fit in a qint32.
        int gaps;
    } cases[] = {
        {{5, 6, 8, 9, 10}, 0},
        {{5, 6, 8, 9, 10, 12}, 1},
        {{5, 8}, 1},
        {{7, 3, 4}, 0},
        {{INT_MAX, INT_MAX, INT_MIN, INT_MAX}, 1},
    };
    for (const auto &[numbers, gaps] : cases) {
        startTight();
        // Cleared after connecting, so that only requests caused by the numbers count.
        fullImagesWanted = 0;
        for (const qint32 number : numbers) {
            send({}, number);
        }
        EXPECT_EQ(fullImagesWanted, gaps) << testing::PrintToString(numbers);
    }
}

TEST_F(ScreenClient, AfterAGapItComesBackAtTheSharesOwnSize)
{
    client.connect({QSize(2, 1), 32, true});
    sendFullImage(BLACK);
    send(update({rectangle({0, 0, 3, 1}, VNCConst::ENCODING_DESKTOPSIZE)}), 2);
    // The jump from 2 to 9 is a gap, so this update is held and the state before it, 8, is
    // requested.
    sendFill(1, RED, 9);
    EXPECT_EQ(fullImagesWanted, 1);
    EXPECT_THAT(statesWanted, ElementsAre(8));

    sendFullImage(GREEN);
    client.onTightStatus({});
    send({}, 10);
    // Two pixels, not three: the new full image is read at the size given to connect(), not at the
    // size that update 2 had set. The held update 9 then paints the first pixel.
    EXPECT_THAT(shown(), ElementsAre(RED, GREEN));
}

TEST_F(ScreenClient, RecoversFromFailuresAtMostOnceInFiveSeconds)
{
    start({2, 1});
    send(hex("ff"));
    EXPECT_EQ(fullImagesWanted, 1);

    clock.advance(1s);
    sendFullImage(GREEN);
    // This second failure comes one second after the first request, so its own request has to wait
    // until the five seconds are over.
    draw(rectangle({0, 0, 4, 1}, VNCConst::ENCODING_TIGHT, hex("00") + withLength("rubbish")));
    sendFill(2, RED, 0);
    clock.advance(3999ms);
    EXPECT_EQ(fullImagesWanted, 1);
    EXPECT_THAT(shown(), ElementsAre(GREEN, GREEN)) << "nothing is read after a failure";

    // 1 s + 3999 ms + 1 ms makes exactly five seconds since the first request.
    clock.advance(1ms);
    EXPECT_EQ(fullImagesWanted, 2);
    sendFullImage(BLUE);
    clock.advance(20s);
    EXPECT_EQ(fullImagesWanted, 2);
    EXPECT_THAT(shown(), ElementsAre(BLUE, BLUE));
}

TEST_F(ScreenClient, NamesBadInputAndAsksForANewPicture)
{
    const auto one = [](QSize size, qint32 encoding, const QByteArray &payload = {}) {
        return update({rectangle({QPoint(), size}, encoding, payload)});
    };
    const auto tight = [&](const QByteArray &payload) {
        return one({4, 4}, VNCConst::ENCODING_TIGHT, payload);
    };
    const QByteArray cutTextOf4096 = hex("03 000000 00001000") + QByteArray(4096, 'a');
    // A zlib stream ends in a checksum, so flipping its last byte spoils the check and not the
    // text.
    const auto damaged = [](QByteArray stream) {
        stream.back() = char(~stream.back());
        return stream;
    };
    // Each size is drawn on, and so made.
    QByteArrayList flips;
    for (int i = 0; i < 5; ++i) {
        for (const QSize size : {QSize(2048, 2048), QSize(4, 4)}) {
            flips += {rectangle({QPoint(), size}, VNCConst::ENCODING_DESKTOPSIZE),
                      rectangle({1, 1, 0, 0}, VNCConst::ENCODING_CURSOR_POS)};
        }
    }
    const struct
    {
        QByteArray message;
        // The reasons follow from the bytes. Message type ff is read as signed, hence -1, and
        // encodings are logged in hexadecimal, so 16 appears as 10. A 4 x 4 Tight rectangle needs
        // 4 * 4 * 3 = 48 bytes, so 47 are one too few. The length ffffff stands for 4194303 bytes,
        // of which one follows. A wrapped message without its last four bytes is read as a plain
        // one, and 120 is 0x78, the first byte of its zlib stream.
        const char *reason;
    } cases[] = {
        {hex("ff"), "readMessage: Unknown server message type: -1"},
        {one({1, 1}, 16), "Unknown encoding type: 10"},
        {one({1, 1}, -224), "Unknown encoding type: -e0"},
        {hex("00 00 0001 0000000000"), "readRectangleUpdate: The message ends inside"},
        {hex("03 000000 ffffffff 41"), "readCutTextData: The message ends inside"},
        {one({1, 1}, VNCConst::ENCODING_RRE, hex("ffffffff 00000000 00")), "The message ends inside"},
        {update(flips), "The message draws too much"},
        {tight(hex("40 03")), "Incorrect Tight filter id : 3"},
        {tight(hex("00") + withLength(hex("789c ffffff"))), "readTightZlibData: The data do not inflate"},
        {tight(hex("00") + deflated(QByteArray(47, 0))), "inflate to less"},
        {tight(hex("00") + deflated(QByteArray(1 << 20, 0))), "inflate to more"},
        {tight(hex("00 ffffff 00")), "readTightZlibData: The message ends inside"},
        {one({5, 4}, VNCConst::ENCODING_TIGHT, hex("00") + deflated(QByteArray(60, 0))),
         "readTightHeader: The rectangle reaches outside the frame"},
        {one({4, 5}, VNCConst::ENCODING_HEXTILE, hex("00")),
         "readRectangleUpdate: The rectangle reaches outside the frame"},
        {damaged(wrapped(cutTextOf4096)), "readCutTextData: The wrapped message is damaged"},
        {wrapped(hex("02 02")).chopped(4), "Unknown server message type: 120"},
    };
    for (const auto &[message, reason] : cases) {
        // Without this step the request would be put off, because the previous case has just made
        // one.
        clock.advance(5s);
        start({4, 4});
        fullImagesWanted = 0;
        send(message);
        EXPECT_THAT(log.join(u'\n').toStdString(), testing::HasSubstr(reason));
        EXPECT_EQ(fullImagesWanted, 1) << reason;
    }
}

TEST_F(ScreenClient, BoundsEachMessageByItsOwnBytesAndTheFrameWhateverCameBefore)
{
    const QSize frame(64, 64);
    const QByteArray copyOfTheFrame =
        rectangle({QPoint(), frame}, VNCConst::ENCODING_COPYRECT, hex("0000 0000"));
    // Five copies draw 5 * 64 * 64 = 20480 pixels from a few bytes and go over the bound; the four
    // used further down stay within it.
    const QByteArray manyCopies = update(QByteArrayList(5, copyOfTheFrame));
    start(frame);
    send(manyCopies);
    EXPECT_THAT(
        log, ElementsAre(u"[LiveImage] Lost the picture in EncodingCopyRect: The message draws too much"_s));

    // The same copies in messages of their own are each within bounds, held back or not, and so are any
    // number of bells, pointer moves and tiny rectangles, which cost only their bytes.
    clock.advance(5s);
    client.connect({frame});
    log.clear();
    const QByteArray fewCopies = update(QByteArrayList(4, copyOfTheFrame));
    send(fewCopies.repeated(30));
    const QByteArray bells(140'000, VNCConst::SERVER_BELL);
    // 65535 is the highest count that the 16-bit field of an update can hold.
    const QByteArray rawPixels =
        update(QByteArrayList(65535, rectangle({1, 2, 1, 1}, VNCConst::ENCODING_RAW, hex("0000ff00"))));
    const QByteArray pointerMoves =
        update(QByteArrayList(65535, rectangle({1, 1, 0, 0}, VNCConst::ENCODING_CURSOR_POS)));
    client.vncData(wrapped(bells + rawPixels + pointerMoves + fewCopies), false, 1);
    finishReading();
    EXPECT_THAT(log, ElementsAre(u">>>>>>>>>> processFirstImage"_s));
    // Each copy has the same source and target, so the red pixel is still there after them.
    EXPECT_EQ(client.screen()->screenData().pixel(1, 2), RED);
    EXPECT_EQ(fullImagesWanted, 1);
}

TEST_F(ScreenClient, AFailureThatLeavesTheStreamInStepKeepsThePictureAndReadsOnAtOnce)
{
    const struct
    {
        const char *what;
        QByteArray failing;
        QList<QRgb> after;
    } cases[] = {
        {"a colour map on a true-colour screen",
         hex("01 00 0000 0001 000000000000") + update({fill({0, 0, 1, 1}, RED)}),
         {RED, GREEN}},
        {"a tile that announces sub-rectangles and has none",
         update({rectangle({0, 0, 17, 1}, VNCConst::ENCODING_HEXTILE, hex("0a 0000ff00 00  02 ff000000"))}),
         {RED, BLUE}},
    };
    for (const auto &[what, failing, after] : cases) {
        start({17, 1});
        draw(fill({0, 0, 17, 1}, GREEN));
        send(failing);
        EXPECT_EQ((QList{shown().first(), shown().last()}), after) << what;
        EXPECT_EQ(fullImagesWanted, 0) << what;
        EXPECT_THAT(log, testing::IsEmpty()) << what;
    }
}

TEST_F(ScreenClient, DoesNotHoldUpdatesWithoutEnd)
{
    client.connect({QSize(2, 1)});
    const QByteArray megabyte(1 << 20, 2);
    for (int i = 0; i < 63; ++i) {
        send(megabyte);
    }
    EXPECT_EQ(fullImagesWanted, 0);
    // With no full image yet everything is held, and the 64th message brings the total to 64 MiB.
    send(megabyte);
    EXPECT_EQ(fullImagesWanted, 1);
}

TEST_F(ScreenClient, ReadsAScreenOf24BitsAsOneOf32)
{
    start({2, 1}, 24);
    // The pixel still takes four bytes on the wire at a depth of 24.
    draw(rectangle({0, 0, 1, 1}, VNCConst::ENCODING_RAW, hex("0000ff00")));
    draw(fill({1, 0, 1, 1}, BLUE));
    EXPECT_THAT(shown(), ElementsAre(RED, BLUE));
    EXPECT_THAT(log, testing::IsEmpty());
}

TEST_F(ScreenClient, RefusesScreensThatCannotBeShown)
{
    for (const VNCClient::Settings &settings :
         {VNCClient::Settings{{8193, 1}}, {{0, 0}}, {{-1, -1}}, {{8, 8}, 15}}) {
        start({2, 1});
        client.connect(settings);
        sendFullImage(RED);
        EXPECT_FALSE(client.isConnected());
        // One entry means that the refusal was logged and the full image after it was ignored
        // without another.
        EXPECT_EQ(log.size(), 1);
    }

    start({2, 1});
    // Only the resize is refused: the fill after it in the same message is still drawn, at the old
    // size.
    send(update({rectangle({0, 0, 65535, 65535}, VNCConst::ENCODING_DESKTOPSIZE), fill({0, 0, 1, 1}, RED)}));
    EXPECT_THAT(log, ElementsAre(u"[LiveImage] Refused a screen of 65535 x 65535"_s));
    EXPECT_THAT(shown(), ElementsAre(RED, WHITE));
}

} // namespace
