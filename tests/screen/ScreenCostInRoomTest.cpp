/*
 * Measures what a full-HD screen share costs a client in a room, and checks that the right picture
 * still shows. play() starts a ScreenShare that feeds the client a recording, send() passes
 * hand-made messages to the client around that share, and both end in settle(), which waits until
 * the screen client has finished reading. Heap limits are checked with a HeapPeak made before the
 * step that it measures, and pictures are compared through isAll() or meanError().
 */
#include "devserver/screen/ScreenShare.h"
#include "screen/Capture.h"
#include "screen/FloodMessages.h"
#include "screen/RfbBytes.h"
#include "screen/rfb/VNCConst.h"
#include "screen/vnc/VNCScreen.h"
#include "support/ClientTest.h"
#include "support/HeapPeak.h"
#include "support/PictureSamples.h"

#include <QSemaphore>
#include <QThreadPool>

using namespace Qt::StringLiterals;
using namespace rfbbytes;
using devserver::ScreenMessage;
using devserver::ScreenShare;

namespace {

constexpr QSize FULL_HD(1920, 1080);

/// A full-HD share of 32 bits a pixel, which the client has watched from its start, fed by hand.
class ScreenCostInRoom : public ClientTest
{
protected:
    static constexpr QRgb BLUE = 0xFF0000FF;
    static constexpr QRgb GREEN = 0xFF00FF00;
    static constexpr double MEGABYTE = 1 << 20;

    ScreenCostInRoom() { server.room().state().set(u"imagesTabNavigatorID"_s, "myLiveImage"); }

    static double frameImagesBytes(QSize size)
    {
        // The back image and the front one.
        return 2.0 * 4 * size.width() * size.height();
    }

    /// Starts `recording`, whose first message the share sends at once, and sends the rest.
    void play(const QList<ScreenMessage> &recording, bool tight = false)
    {
        // The room is entered on the first call alone, so a test may play several recordings to
        // one client. emplace() destroys the previous share before it builds the next.
        if (!m_share) {
            client.enter();
        }
        m_share.emplace(server, VNCClient::Settings{FULL_HD, 32, tight}, recording);
        m_share->start();
        m_share->sendUpdates();
        settle();
    }

    void send(const QByteArray &message)
    {
        call(u"vncData"_s, {message, true, ++m_updateIndex});
        settle();
    }

    /// Until the screen client has read all that has come.
    void settle()
    {
        // Syncing comes first because isReading() is also false before a message has arrived. A
        // failed assertion leaves this helper but not the test that called it.
        ASSERT_TRUE(waitUntil([this] {
            client.sync();
            return !screenClient().isReading();
        }));
    }

    const VNCClient &screenClient()
    {
        return client.components().myImagesManager.myLiveImage->liveImageViewer()->vnc();
    }
    QImage screenData() { return screenClient().screen()->screenData(); }
    // The expected image takes its size from the shown one, so this says nothing about the frame's
    // size.
    bool isAll(QRgb colour)
    {
        const QImage shown = screenData();
        QImage expected(shown.size(), shown.format());
        expected.fill(colour);
        return shown == expected;
    }
    qsizetype fullImagesAskedFor() { return sent(u"getFullImage"_s).size(); }

    static QByteArray fillAll(QRgb colour) { return update({fill({QPoint(), FULL_HD}, colour)}); }
    static ScreenMessage opening(QRgb colour) { return {fillAll(colour), false, 1}; }

    std::optional<ScreenShare> m_share;
    // Starts at the opening's number. send() counts up first, so its first message is number 2,
    // and play() does not reset the count.
    qint32 m_updateIndex = 1;
};

TEST_F(ScreenCostInRoom, ALateJoinerOfALongShareSeesItFromItsOneFullImage)
{
    const Capture capture = Capture::load(u"tight32-1080p"_s);
    ScreenShare share(server, capture.settings, capture.messages);
    share.start();
    // Three messages are kept back so that the client, which enters after the others were sent,
    // still gets updates on top of its full image.
    share.sendUpdates(capture.messages.size() - 3);
    client.enter();
    ASSERT_TRUE(waitUntil([this] { return client.app.log().text().contains(u"processFirstImage"_s); }));
    settle();
    // The stream state that the late joiner asks for comes into force with the update after it.
    for (int i = 0; i < 3; ++i) {
        share.sendUpdates(1);
        settle();
    }
    call(u"vncData"_s, {update({}), true, capture.messages.last().updateIndex + 1});
    settle();

    EXPECT_LE(meanError(screenData(), capture.picture), capture.tolerance);
    EXPECT_EQ(fullImagesAskedFor(), 1);
    EXPECT_FALSE(client.app.log().text().contains(u"Lost the picture"_s));
}

TEST_F(ScreenCostInRoom, LegalMessagesOfAnyCountShowWithoutAFullImage)
{
    const QByteArray tinyRectangles =
        update(QByteArrayList(65535, rectangle({5, 5, 1, 1}, VNCConst::ENCODING_RAW, hex("0000ff00"))));
    // Each rectangle copies 16 x 16 pixels from (16, 0) to (0, 0). All 30000 move 7.68 million
    // pixels, about 3.7 full-HD frames.
    const QByteArray smallCopies = update(
        QByteArrayList(30000, rectangle({0, 0, 16, 16}, VNCConst::ENCODING_COPYRECT, hex("0010 0000"))));
    const QByteArray bells(140'000, VNCConst::SERVER_BELL);
    for (const QByteArray &message : {tinyRectangles, smallCopies, bells}) {
        play({opening(BLUE)});
        // The fill rides at the end of the same message, so GREEN shows only if the reader got
        // past everything before it without losing step.
        send(message + fillAll(GREEN));
        EXPECT_TRUE(isAll(GREEN)) << message.size();
    }
    EXPECT_EQ(fullImagesAskedFor(), 0);
    EXPECT_FALSE(client.app.log().text().contains(u"Lost the picture"_s));
}

/// Work that a message asks for beyond the frame, behind what might once have let it spend more: held
/// updates, failures that leave the stream in step, and a larger frame.
TEST_F(ScreenCostInRoom, NoMessageSpendsWhatOthersLeftOrGrowsBeyondItsFrame)
{
    // 65535 x 3050 is about 200 million pixels, some 96 times the full-HD frame.
    const QByteArray wideZeros = update({floods::tightZeros({0, 0, 65535, 3050})});
    QList<ScreenMessage> heldThenWide;
    // Thirty one-byte updates, numbered 2 to 31, go out before the full image numbered 1, so the
    // client has to hold them. The wide rectangle then takes the next number, 32.
    for (qint32 i = 2; i < 32; ++i) {
        heldThenWide += {hex("02"), true, i};
    }
    heldThenWide += {opening(BLUE), {wideZeros, true, 32}};
    // A complete message of 12 bytes that sets one entry of a colour map, which a share of 32 bits
    // a pixel does not use.
    const QByteArray colourMap = hex("01 00 0000 0001 000000000000");
    const QSize largest(VNCConst::MAX_FRAME_SIDE, VNCConst::MAX_FRAME_SIDE);
    const QByteArray grow = rectangle({QPoint(), largest}, VNCConst::ENCODING_DESKTOPSIZE);
    const QByteArray grown = update({grow, floods::tightZeros({QPoint(), largest})});
    // Its background and a sub-rectangle of all of it.
    const QByteArray largestRre = update({rectangle({QPoint(), largest}, VNCConst::ENCODING_RRE,
                                                    hex("00000001 0000ff00 00ff0000 0000 0000 2000 2000"))});
    const struct
    {
        const char *what;
        QList<ScreenMessage> recording;
        QSize frame;
    } cases[] = {
        {"behind held updates", heldThenWide, FULL_HD},
        {"behind colour maps", {opening(BLUE), {colourMap.repeated(31) + wideZeros, true, 2}}, FULL_HD},
        {"on the frame that it grows", {opening(BLUE), {grown, true, 2}}, largest},
    };
    for (const auto &[what, recording, frame] : cases) {
        const HeapPeak peak;
        play(recording);
        // For full HD the two images take 15.8 MB, so the limit is about 64 MB.
        EXPECT_LT(peak.growth(), frameImagesBytes(frame) + 48 * MEGABYTE) << what;
    }

    // Once the frame has grown, drawing all of it makes no image of its size.
    play({opening(BLUE), {grown, true, 2}});
    // Measured from here, with the grown frame already held. One more image of 8192 x 8192 at four
    // bytes a pixel would take 256 MB, far above the limit.
    const HeapPeak peak;
    send(largestRre);
    EXPECT_LT(peak.growth(), 48 * MEGABYTE);
    // The sub-rectangle's pixel 00ff0000 is green in little-endian order, so GREEN means that it
    // was drawn over the red background.
    EXPECT_EQ(screenData().pixel(0, 0), GREEN);
}

TEST_F(ScreenCostInRoom, AJpegBombIsDecodedAsideWhileTheWindowGoesOnAnsweringAndThePictureAfterItShows)
{
    // Far more scans than any encoder writes, each a pass over the whole frame.
    const QByteArray bomb = samples::scanBomb(FULL_HD, 100);
    const QByteArray picture = samples::encode(samples::ramps(FULL_HD), samples::Kind::Baseline);
    const auto jpegUpdate = [](const QByteArray &image) {
        return update(
            {rectangle({QPoint(), FULL_HD}, VNCConst::ENCODING_TIGHT, hex("90") + withLength(image))});
    };
    play({opening(BLUE)}, true);

    // Every worker is kept busy, so that the decoding waits for as long as the test likes.
    QThreadPool &pool = *QThreadPool::globalInstance();
    QSemaphore release;
    // Each task blocks one worker until the semaphore is released. The tasks hold a reference to
    // that local semaphore, so nothing before the release may leave the test early; the checks in
    // between are EXPECTs for that reason.
    for (int i = 0; i < pool.maxThreadCount(); ++i) {
        pool.start([&release] { release.acquire(); });
    }
    call(u"vncData"_s, {jpegUpdate(bomb) + fillAll(GREEN), true, 2});
    // The fixture's own settle() would wait for the reading to end, which cannot happen while the
    // workers are blocked.
    window.settle();
    EXPECT_TRUE(screenClient().isReading());
    EXPECT_TRUE(isAll(BLUE)) << "nothing behind the image is drawn before it";
    call(u"vncData"_s, {jpegUpdate(picture), true, 3});
    EXPECT_TRUE(screenClient().isReading());

    release.release(pool.maxThreadCount());
    settle();
    // The ramps came in message 3, behind the green fill of message 2, so seeing them shows that
    // the order was kept. The margin of 2 allows for JPEG's losses.
    EXPECT_LE(meanError(screenData(), samples::ramps(FULL_HD)), 2);
    EXPECT_FALSE(client.app.log().text().contains(u"Lost the picture"_s));
}

TEST_F(ScreenCostInRoom, AFillAfterAColourMapShowsAtOnce)
{
    play({opening(BLUE)});
    send(hex("01 00 0000 0001 000000000000") + fillAll(GREEN));
    EXPECT_TRUE(isAll(GREEN));
}

TEST_F(ScreenCostInRoom, AResetComesBackAtTheSharesOwnSize)
{
    play({opening(BLUE)}, true);
    send(update({rectangle({0, 0, 64, 64}, VNCConst::ENCODING_DESKTOPSIZE)}));
    // The next message is thus numbered 8, although the last one was 2. The client answers the gap
    // by starting over, which the second processFirstImage in the log shows.
    m_updateIndex += 5;
    send({});
    ASSERT_TRUE(waitUntil([this] { return client.app.log().text().count(u"processFirstImage"_s) == 2; }));
    settle();
    EXPECT_EQ(screenData().size(), FULL_HD);
    EXPECT_TRUE(isAll(BLUE));
}

TEST_F(ScreenCostInRoom, PointersLargerThanAnyAndLongCutTextsCostOnlyTheirReading)
{
    const int side = 1024;
    // The payload is two colours of three bytes each and two bitmaps of one bit a pixel: 6 + 2 *
    // 131072 = 262150 bytes.
    const QByteArray largePointer = rectangle({0, 0, side, side}, VNCConst::ENCODING_XCURSOR,
                                              QByteArray(6 + 2 * side / 8 * side, '\xff'));
    const qsizetype textLength = 16'600'000;
    QByteArray longCutText = hex("03 000000") + QByteArray(4, 0) + QByteArray(textLength, 'a');
    // The text's length follows the type byte and three bytes of padding, hence offset 4, and is
    // big-endian.
    qToBigEndian(quint32(textLength), longCutText.data() + 4);

    const QByteArray message =
        wrapped(update(QByteArrayList(60, largePointer)) + longCutText + fillAll(GREEN));
    longCutText.clear();

    play({opening(BLUE)});
    const QImage shape = screenClient().screen()->cursor().shape();
    // Made after play(), so that the frame's images do not count. The pointers and the text unwrap
    // to about 31 MB, so holding the whole message at once would exceed the limit of 16.
    const HeapPeak peak;
    send(message);
    EXPECT_LT(peak.growth(), 16 * MEGABYTE);
    EXPECT_TRUE(isAll(GREEN));
    EXPECT_EQ(screenClient().screen()->cursor().shape(), shape);
    EXPECT_EQ(fullImagesAskedFor(), 0);
}

} // namespace
