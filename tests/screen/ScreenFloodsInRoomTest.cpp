#include "devserver/screen/ScreenShare.h"
#include "screen/AddressSpace.h"
#include "screen/Capture.h"
#include "screen/FloodMessages.h"
#include "screen/RfbBytes.h"
#include "support/ClientTest.h"
#include "support/HeapPeak.h"

#include <QDir>

using namespace Qt::StringLiterals;
using devserver::ScreenShare;
using floods::FRAME;

namespace {

constexpr QRgb BLUE = 0xFF0000FF;
constexpr QRgb GREEN = 0xFF00FF00;
constexpr double MEGABYTE = 1 << 20;

/// A share of 64 x 64 whose presenter sends what the case holds, and then a good update.
class ScreenFloodsInRoom : public ClientTest, public testing::WithParamInterface<floods::Flood>
{
protected:
    ScreenFloodsInRoom()
        : share(server, {FRAME, 32, false},
                {{rfbbytes::update({rfbbytes::fill({QPoint(), FRAME}, BLUE)}), false, 1}})
    {
        server.room().state().set(u"imagesTabNavigatorID"_s, "myLiveImage");
    }

    void SetUp() override
    {
        client.enter();
        share.start();
        client.sync();
    }

    void send(const QList<QByteArray> &messages)
    {
        for (const QByteArray &message : messages) {
            call(u"vncData"_s, {message, true, ++m_updateIndex});
        }
        // A reader that has started over asks for a full image. Updates that come before it would wait for
        // the one after it.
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

    bool showsTheNextGoodUpdate()
    {
        send({rfbbytes::update({rfbbytes::fill({QPoint(), FRAME}, GREEN)})});
        window.settle();
        const QImage shown = window.grab(u"sharedScreen"_s);
        QImage green(shown.size(), shown.format());
        green.fill(GREEN);
        return meanError(shown, green) == 0;
    }

    ScreenShare share;

private:
    qint32 m_updateIndex = 1;
};

TEST_P(ScreenFloodsInRoom, CostsNoMoreThanTheFrameCanShowAndTheNextUpdateShows)
{
    const HeapPeak peak;
    send(GetParam().messages);
    ASSERT_TRUE(showsTheNextGoodUpdate());
    EXPECT_LT(peak.growth(), 32 * MEGABYTE);
}

INSTANTIATE_TEST_SUITE_P(Floods, ScreenFloodsInRoom, testing::ValuesIn(floods::all()),
                         [](const auto &info) { return std::string(info.param.name); });

/// The same where only a little more memory can be had than the process holds.
class ScreenFloodsInRoomWithLittleMemory : public ScreenFloodsInRoom
{
protected:
    [[noreturn]] void sendWithRoomFor(rlim_t bytes)
    {
        limitAddressSpace(bytes);
        send(GetParam().messages);
        const bool shows = showsTheNextGoodUpdate();
        // Leak checks and destructors would only run into the limit, but the device's folder must not stay.
        QDir(client.device.storeFolder()).removeRecursively();
        std::_Exit(shows ? 0 : 1);
    }
};

TEST_P(ScreenFloodsInRoomWithLittleMemory, DoesNotCrash)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Enough to inflate the data of the largest frame, but not for its pixels too.
    constexpr rlim_t ROOM = 300 * 1024 * 1024;
    EXPECT_EXIT(sendWithRoomFor(ROOM), testing::ExitedWithCode(0), "");
}

INSTANTIATE_TEST_SUITE_P(Floods, ScreenFloodsInRoomWithLittleMemory, testing::Values(floods::all()[1]),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
