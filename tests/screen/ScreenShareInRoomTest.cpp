#include "devserver/screen/ScreenShare.h"
#include "screen/Capture.h"
#include "screen/PictureScaler.h"
#include "screen/RfbBytes.h"
#include "screen/pixelformats/Pixels.h"
#include "screen/rfb/VNCConst.h"
#include "support/ClientTest.h"

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using devserver::ScreenShare;

namespace {

/// An item that takes hover events and counts how often Qt Quick asks whether one is over it.
class HoverProbe : public QQuickItem
{
public:
    explicit HoverProbe(QQuickItem &parent)
        : QQuickItem(&parent)
    {
        setAcceptHoverEvents(true);
        setSize(parent.size());
    }

    int asked() const { return m_asked; }

    bool contains(const QPointF &point) const override
    {
        ++m_asked;
        return QQuickItem::contains(point);
    }

private:
    mutable int m_asked = 0;
};

class ScreenShareInRoom : public ClientTest
{
protected:
    ScreenShareInRoom() { server.room().state().set(u"imagesTabNavigatorID"_s, "myLiveImage"); }

    /// Each update is drawn by itself, so that the window shows the sum of the partial redraws.
    void sendUpdates(ScreenShare &share, qsizetype count)
    {
        for (; count > 0; --count) {
            client.sync();
            share.sendUpdates(1);
            client.sync();
            window.settle();
        }
    }

    /// Enters the room and starts the share, and sends its first updates once the share is fitted, as it is a
    /// second in.
    void watchFitted(ScreenShare &share, qsizetype updates)
    {
        client.enter();
        share.start();
        client.clock().advance(1s);
        sendUpdates(share, updates);
    }

    /// The shared screen as the window shows it, with the pointer parked out of sight.
    QImage screenInWindow(qint32 nextUpdate)
    {
        call(u"vncData"_s,
             {rfbbytes::update({rfbbytes::rectangle({0, 0, 0, 0}, VNCConst::ENCODING_CURSOR_POS)}), true,
              nextUpdate});
        return window.grab(u"sharedScreen"_s);
    }
};

TEST_F(ScreenShareInRoom, ALateJoinerSeesThePresentersScreenPixelForPixel)
{
    const Capture capture = Capture::load(u"tight32-resize"_s);
    ScreenShare share(server, capture.settings, capture.messages);
    share.start();
    share.sendUpdates(10);
    client.enter();
    sendUpdates(share, 5);
    window.screenshot(u"room-screen-share"_s);
    window.doubleTap(window.rectOf(u"viewerScroller"_s).center());
    sendUpdates(share, 19);

    EXPECT_EQ(meanError(screenInWindow(36), capture.picture), 0);
    EXPECT_EQ(sent(u"getFullImage"_s).size(), 1);
    EXPECT_EQ(sent(u"getTightStatus"_s), QList<Value::List>({Value::List{11}}));

    share.stop();
    EXPECT_TRUE(window.waitFor(u"txtNoProjection"_s));
}

TEST_F(ScreenShareInRoom, ThePictureIsWholeAgainAfterAReconnection)
{
    // Without Tight no gap is noticed, so only the new join can mend it.
    const Capture capture = Capture::load(u"hextile32"_s);
    ScreenShare share(server, capture.settings, capture.messages);
    client.enter();
    share.start();
    sendUpdates(share, 5);

    server.media().dropConnections();
    ASSERT_TRUE(waitUntil([this] { return !client.app.nc().isConnected(); }));
    share.sendUpdates(20);
    client.clock().advance(4s);
    client.finishJoining();
    sendUpdates(share, 6);
    const QImage fitted = screenInWindow(33);
    const PictureScaler scaler(capture.picture.size(), fitted.size());
    EXPECT_EQ(meanError(fitted, scaler.scaled(capture.picture, fitted.rect())), 0);
}

TEST_F(ScreenShareInRoom, AFittedShareShowsNoSeamAndNoStalePartAfterEachUpdateIsDrawnByItself)
{
    const Capture capture = Capture::load(u"tight32-1080p"_s);
    ScreenShare share(server, capture.settings, capture.messages);
    watchFitted(share, capture.messages.size());
    const QImage fitted = screenInWindow(static_cast<qint32>(capture.messages.size()) + 1);
    window.screenshot(u"room-screen-share-fitted"_s);
    const PictureScaler scaler(capture.picture.size(), fitted.size());
    EXPECT_EQ(meanError(fitted, scaler.scaled(capture.picture, fitted.rect())), 0);
}

TEST_F(ScreenShareInRoom, AFittedFrameGrownPastWhatOneTurnScalesShowsTheOldPictureUntilTheNewOneIsWhole)
{
    const Capture capture = Capture::load(u"hextile32"_s);
    ScreenShare share(server, capture.settings, capture.messages);
    watchFitted(share, 3);
    // Colours that the recorded picture does not have, so that any part of the new picture shows.
    constexpr QRgb COLOUR = 0xFF13'57'9B;
    constexpr QRgb TOP_COLOUR = 0xFF9B'57'13;
    const QSize grown(8192, 4096);
    const QRect top(0, 0, 8192, 1024);
    call(u"vncData"_s,
         {rfbbytes::update({rfbbytes::rectangle({QPoint(), grown}, VNCConst::ENCODING_DESKTOPSIZE),
                            rfbbytes::fill({QPoint(), grown}, COLOUR)}),
          true, 5});
    client.sync();
    const auto showsNew = [&](const QImage &shown) {
        return std::ranges::count(pixels::all(shown), COLOUR) > 0;
    };
    ASSERT_FALSE(showsNew(window.grab(u"sharedScreen"_s)));
    // The top of the new picture has been scaled by now, and is to be scaled again.
    call(u"vncData"_s, {rfbbytes::update({rfbbytes::fill(top, TOP_COLOUR)}), true, 6});
    client.sync();

    QImage shown = window.grab(u"sharedScreen"_s);
    for (int frames = 0; !showsNew(shown); ++frames) {
        ASSERT_EQ(std::ranges::count(pixels::all(shown), TOP_COLOUR), 0);
        ASSERT_LT(frames, 20);
        shown = window.grab(u"sharedScreen"_s);
    }
    QImage frame = pixels::make(grown, QImage::Format_RGB32);
    frame.fill(COLOUR);
    pixels::fill(frame, top, TOP_COLOUR);
    EXPECT_EQ(meanError(shown, PictureScaler(grown, shown.size()).scaled(frame, shown.rect())), 0);
}

// Qt Quick sends a hover through the whole scene before each frame in which an item has changed, in case one
// has come under the resting pointer; a new picture moves nothing.
TEST_F(ScreenShareInRoom, ASharesUpdatesSendNoHoverThroughTheWindowWhereThePointerRests)
{
    const Capture capture = Capture::load(u"tight32-1080p"_s);
    ScreenShare share(server, capture.settings, capture.messages);
    watchFitted(share, 3);
    const HoverProbe probe(window.item(u"stageTabs"_s));
    window.hover(window.rectOf(u"stageTabs"_s).center());
    window.settle();

    const int before = probe.asked();
    sendUpdates(share, 20);
    EXPECT_EQ(probe.asked(), before);
}

TEST_F(ScreenShareInRoom, AnAttendeesShareIsNotShown)
{
    client.enter();
    setKey(u"projectionInfo"_s, Value::Record{{"w", 100}, {"h", 100}, {"bpp", 32}, {"attendee", true}});
    EXPECT_TRUE(window.waitFor(u"txtNoProjection"_s));
}

TEST_F(ScreenShareInRoom, ARecordedShareStaysPausedUntilTheReplayGoesOnAndFollowsItsSeek)
{
    const Capture capture = Capture::load(u"tight32"_s);
    ScreenShare share(server, capture.settings, capture.messages);
    server.room().state().set(u"recastPaused"_s, true);
    share.startRecorded(u"77"_s, 3, 60s, 1s);
    server.room().state().set(u"recordInfo"_s, Value::Record{{"recordID", 77}});
    client.enter();
    const MediaStream *stream = client.components().myImagesManager.myLiveImage->recastViewer()->stream();
    ASSERT_NE(stream, nullptr);
    EXPECT_TRUE(stream->isPaused());
    call(u"recastSeekComplete"_s, {70'000});
    EXPECT_TRUE(stream->isPaused());

    setKey(u"recastPaused"_s, false);
    call(u"recastSeekComplete"_s, {90'000});
    EXPECT_TRUE(
        waitUntil([&] { return meanError(window.grab(u"recordedScreen"_s), capture.picture) == 0; }, 10s));
    window.screenshot(u"room-recorded-share"_s);
}

} // namespace
