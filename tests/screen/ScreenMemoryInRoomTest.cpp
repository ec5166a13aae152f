#include "devserver/screen/ScreenShare.h"
#include "screen/AddressSpace.h"
#include "screen/Capture.h"
#include "screen/RfbBytes.h"
#include "screen/rfb/VNCConst.h"
#include "support/ClientTest.h"
#include "support/HeapPeak.h"

#include <QDir>

#include <sys/resource.h>

#include <fstream>

using namespace Qt::StringLiterals;
using devserver::ScreenShare;
using rfbbytes::fill;
using rfbbytes::rectangle;
using rfbbytes::update;

namespace {

constexpr QRgb OPENING_COLOUR = 0xFF0000FF;
constexpr QRgb NEXT_COLOUR = 0xFF00FF00;
/// Not square, so that the window tells which size it shows.
constexpr QSize OWN_SIZE(96, 64);

QByteArray desktopSize(QSize size)
{
    return rectangle({QPoint(), size}, VNCConst::ENCODING_DESKTOPSIZE);
}

/// A share whose presenter changes the frame's size in ways that cost memory.
class ScreenMemoryInRoom : public ClientTest
{
protected:
    ScreenMemoryInRoom()
        : share(server, {OWN_SIZE, 32, false},
                {{update({fill({QPoint(), OWN_SIZE}, OPENING_COLOUR)}), false, 1}})
    {
        server.room().state().set(u"imagesTabNavigatorID"_s, "myLiveImage");
    }

    void SetUp() override
    {
        client.enter();
        share.start();
        client.sync();
    }

    void send(const QByteArray &message)
    {
        call(u"vncData"_s, {message, true, ++m_updateIndex});
        // A screen that has started over asks for a full image, which comes before anything later.
        ASSERT_TRUE(waitUntil([this] {
            client.sync();
            const QString log = client.app.log().text();
            return log.count(u"processFirstImage"_s) == 1 + log.count(u"Lost the picture"_s)
                   && !screenClient().isReading();
        }));
    }

    const VNCClient &screenClient()
    {
        return client.components().myImagesManager.myLiveImage->liveImageViewer()->vnc();
    }

    /// The next update shows, all of it, at the share's own size.
    bool showsTheNextUpdateAtItsOwnSize()
    {
        send(update({fill({QPoint(), OWN_SIZE}, NEXT_COLOUR)}));
        window.settle();
        const QImage shown = window.grab(u"sharedScreen"_s);
        QImage next(shown.size(), shown.format());
        next.fill(NEXT_COLOUR);
        // The item's sides are rounded each by itself.
        const double expectedHeight = shown.width() * OWN_SIZE.height() / double(OWN_SIZE.width());
        return !shown.isNull() && std::abs(shown.height() - expectedHeight) <= 1 && shown == next;
    }

    ScreenShare share;

private:
    qint32 m_updateIndex = 1;
};

TEST_F(ScreenMemoryInRoom, AFlipOfTheFrameSizeCostsOneFrame)
{
    // Large enough that what the window allocates meanwhile is small beside it.
    constexpr QSize LARGE(2048, 2048);
    // As many as a message may draw frames of this size.
    constexpr int FLIPS = 3;
    constexpr double FRAME_BYTES = 4.0 * LARGE.width() * LARGE.height();
    QList<QByteArray> rectangles;
    for (int i = 0; i < FLIPS; ++i) {
        // Drawing between the flips makes each one take effect.
        rectangles << desktopSize(LARGE) << fill({0, 0, 1, 1}, OPENING_COLOUR) << desktopSize(OWN_SIZE)
                   << fill({0, 0, 1, 1}, OPENING_COLOUR);
    }
    const HeapPeak heap;
    send(update(rectangles));
    EXPECT_LT(heap.taken(), 2 * FRAME_BYTES);
    EXPECT_TRUE(showsTheNextUpdateAtItsOwnSize());
}

/// Where only a little more memory can be had than the process holds.
class ScreenMemoryInRoomWithLittleLeft : public ScreenMemoryInRoom
{
protected:
    [[noreturn]] void sendWithRoomFor(rlim_t bytes, const QByteArray &message)
    {
        limitAddressSpace(bytes);
        send(message);
        const bool shows = showsTheNextUpdateAtItsOwnSize();
        // Destructors would only run into the limit, but the device's folder must not stay behind.
        QDir(client.device.storeFolder()).removeRecursively();
        std::_Exit(shows ? 0 : 1);
    }
};

TEST_F(ScreenMemoryInRoomWithLittleLeft, AFrameWithNoMemoryForItIsLostAndTheShareComesBackAtItsOwnSize)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Under AddressSanitizer an allocation beyond the limit ends the process, unless it may fail as it would.
    qputenv("ASAN_OPTIONS", "allocator_may_return_null=1");
    // Room for one image of the largest frame, but not for two.
    constexpr rlim_t ROOM = 400 * 1024 * 1024;
    EXPECT_EXIT(
        sendWithRoomFor(ROOM, update({desktopSize({8192, 8192}), fill({0, 0, 1, 1}, OPENING_COLOUR)})),
        testing::ExitedWithCode(0), "");
}

} // namespace
