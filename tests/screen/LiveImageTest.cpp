/*
 * Runs the live image tool against a devserver, from the room's state through requests and updates
 * to what the window draws. LiveImage passes the server's "vncData" calls to the tool and connects
 * or disconnects it as projectionInfo comes and goes. ScreenShare plays the presenter, and the
 * tests call exchange() or catchUp() to carry messages between the two sides. picture() waits for
 * the client to finish reading before it looks. RecordedShare puts the same fixture into a room
 * that plays a recording.
 */
#include "devserver/screen/ScreenShare.h"
#include "screen/Capture.h"
#include "screen/LiveImageComponent.h"
#include "screen/RfbBytes.h"
#include "screen/vnc/VNCScreen.h"
#include "support/ConnectedScreen.h"
#include "support/Printers.h"
#include "support/Wait.h"

#include <QCursor>
#include <QSignalSpy>

#include <gmock/gmock.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using devserver::ScreenShare;
using testing::ElementsAre;
using testing::SizeIs;

namespace {

/// Stands in for the room-state dispatch and the table of server calls.
class LiveImage : public testing::Test, protected ConnectedScreen
{
protected:
    LiveImage()
    {
        context.nc().setClient({{"vncData", [this](const CallArguments &call) {
                                     tool.vncData(call[0].toBytes(), call[1].toBool(), call[2].toInt32());
                                 }}});
        QObject::connect(&m_roomState, &RemoteSharedObject::synced, &tool, [this] {
            context.state = m_roomState.data();
            // Each sync that still holds projectionInfo calls connect() again, so the tool must
            // bear repeated calls for a share that is already open.
            context.state.contains("projectionInfo") ? tool.connect() : tool.disconnect();
        });
        show(tool);
    }

    // Its place in a test matters: called before share.start() the attendee sees the opening,
    // called after it they come late.
    void enterRoom()
    {
        m_roomState.connect();
        catchUp();
    }

    /// A request for the picture takes three turns: the news, the join, and the call.
    void catchUp()
    {
        for (int turn = 0; turn < 3; ++turn) {
            exchange();
        }
    }

    /// Once the screen client has read all that has come.
    QImage picture()
    {
        const VNCClient &vnc = tool.liveImageViewer()->vnc();
        // Without the wait the picture might lack the last updates. A timeout is reported but does
        // not end the test.
        EXPECT_TRUE(waitUntil([&] { return !vnc.isReading(); }));
        return vnc.screen()->screenData();
    }
    QList<Value::List> calls(const char *name) { return server.media().calls(QString::fromUtf8(name)); }
    devserver::SharedObject &projection() { return server.object(u"projection_so"_s); }
    /// Where the item is drawn in the window, its scale included.
    QRect drawnRect(const QString &name)
    {
        // The layout has to come to rest first, or the rectangle could be an outdated one.
        window.settle();
        const QQuickItem &item = window.item(name);
        return item.mapRectToScene(item.boundingRect()).toRect();
    }

    // The tool asks for this through the lambda, so a test can change the number after the tool is
    // made.
    int numOfUsers = 1;
    LiveImageComponent tool{context, [this] { return numOfUsers; }};
    // Must stay above `share`, which is initialised from it; members are made in the order of
    // their declaration.
    const Capture capture = Capture::load(u"tight32"_s);
    ScreenShare share{server, capture.settings, capture.messages};

private:
    RemoteSharedObject m_roomState{context.nc(), u"roomState_so"_s,
                                   RemoteSharedObject::Persistence::Persistent};
};

TEST_F(LiveImage, AnAttendeeWhoSawTheStartAsksForNothingAndAStillScreenCostsNoRedraw)
{
    enterRoom();
    EXPECT_TRUE(window.shows(u"txtNoProjection"_s));
    share.start();
    share.sendUpdates();
    catchUp();
    EXPECT_EQ(picture(), capture.picture);
    EXPECT_FALSE(window.shows(u"txtNoProjection"_s));
    EXPECT_THAT(calls("getFullImage") + calls("getTightStatus"), testing::IsEmpty());

    // The spy starts once the picture is complete, so it sees just what a minute on the clock
    // brings about without any new update.
    const QSignalSpy changes(tool.liveImageViewer()->vnc().screen(), &VNCScreen::changed);
    device.clock().advance(1min);
    EXPECT_TRUE(changes.isEmpty());

    share.stop();
    EXPECT_TRUE(window.waitFor(u"txtNoProjection"_s));
    EXPECT_FALSE(window.shows(u"sharedScreen"_s));
}

TEST_F(LiveImage, EveryRecordedLateJoinComesOutWhicheverAnswerIsFirst)
{
    enterRoom();
    for (const QString &name : Capture::names()) {
        const Capture late = Capture::load(name);
        if (!late.historyUpdate) {
            continue;
        }
        const bool isTight = late.settings.useTightEncoding;
        // Without Tight there is no stream state to wait for.
        for (const bool isStateFirst : isTight ? QList{true, false} : QList{false}) {
            SCOPED_TRACE(name.toStdString() + (isStateFirst ? ", state first" : ", image first"));
            // A count of -1 makes mid() take all that is left, so send(3, -1) sends everything
            // after the first three messages.
            const auto send = [&](qsizetype from, qsizetype count) {
                for (const auto &[data, incremental, updateIndex] : late.messages.mid(from, count)) {
                    server.media().callAll(u"vncData"_s, {data, incremental, updateIndex});
                }
                catchUp();
            };
            const auto sendState = [&] {
                if (!isTight) {
                    return;
                }
                // The list starts with the update's index, followed by one entry for each stream;
                // null stands for a stream without state.
                Value::List state{*late.historyUpdate};
                for (const std::optional<QByteArray> &stream : late.tightStatus) {
                    state += stream ? Value(*stream) : Value(nullptr);
                }
                projection().send(u"tightInflaters"_s, state);
                // A second answer, with another update's index and bytes that are no stream state.
                // If the client took it for its own, the picture at the end would come out wrong.
                projection().send(u"tightInflaters"_s,
                                  {*late.historyUpdate + 1, QByteArray("someone else's")});
                catchUp();
            };
            // The server's log of calls grows over all the rounds, so each round counts from where
            // it began.
            const qsizetype imagesAskedFor = calls("getFullImage").size();
            const qsizetype statesAskedFor = calls("getTightStatus").size();
            // With this set, connect() has to ask for the full image at once, before any update
            // has come.
            context.room().projectionPreviouslyStarted = true;
            context.state.set("projectionInfo", Value::Record{{"w", late.settings.frameSize.width()},
                                                              {"h", late.settings.frameSize.height()},
                                                              {"bpp", late.settings.bitsPerPixel},
                                                              {"useTightEncoding", isTight}});
            tool.connect();
            catchUp();
            EXPECT_THAT(calls("getFullImage"), SizeIs(imagesAskedFor + 1));
            send(0, 2);
            // Ends the test on failure, as last() below needs a call to look at.
            ASSERT_THAT(calls("getTightStatus"), SizeIs(statesAskedFor + (isTight ? 1 : 0)));
            if (isTight) {
                EXPECT_THAT(calls("getTightStatus").last(), ElementsAre(Value(*late.historyUpdate)));
            }

            // The third message and the stream state change places between rounds. After the first
            // of them the client must still be a member of projection_so, over which the state
            // comes.
            isStateFirst ? sendState() : send(2, 1);
            EXPECT_EQ(projection().memberCount(), 1);
            isStateFirst ? send(2, 1) : sendState();
            // With both in hand a Tight client has left the object. Without Tight sendState() sent
            // nothing, and the client is still a member here.
            EXPECT_EQ(projection().memberCount(), isTight ? 0 : 1);
            send(3, -1);
            EXPECT_LE(meanError(picture(), late.picture), late.tolerance);
        }
    }
}

TEST_F(LiveImage, CatchesUpAfterAMissedOpeningAGapAndADamagedMessage)
{
    // The order counts: entering the room comes first, since the two later mishaps need an
    // attendee who is already there.
    const std::function<void()> mishaps[] = {
        [this] { enterRoom(); },
        [this] { share.loseUpdates(2); },
        [this] {
            // Announces one rectangle but holds a single byte of its 12-byte header, so reading it
            // has to fail.
            server.media().callAll(u"vncData"_s, {rfbbytes::hex("00 00 0001 00"), true, 17});
        },
    };
    // Three updates go out before anyone is in the room, so the opening is missed.
    share.start();
    share.sendUpdates(3);
    exchange();
    qsizetype requests = 0;
    for (const auto &mishap : mishaps) {
        mishap();
        // The share goes on while the client recovers, one update at a time, so that the request
        // and its answers can fall between updates.
        for (int update = 0; update < 5; ++update) {
            share.sendUpdates(1);
            catchUp();
        }
        // Just one request for each mishap: the count must read 1, then 2, then 3. A client that
        // asked again while waiting would fail here.
        EXPECT_THAT(calls("getFullImage"), SizeIs(++requests));
        EXPECT_EQ(projection().memberCount(), 0);
    }
    share.sendUpdates();
    exchange();
    EXPECT_EQ(picture(), capture.picture);
}

TEST_F(LiveImage, EveryRecordingIsCaughtUpWithWhenItsFirstUpdatesAreLost)
{
    enterRoom();
    for (const QString &name : Capture::names()) {
        const Capture recorded = Capture::load(name);
        if (recorded.historyUpdate) {
            continue;
        }
        ScreenShare presenter(server, recorded.settings, recorded.messages);
        presenter.start();
        catchUp();
        // Without Tight a loss goes unnoticed, so there the share is announced anew.
        presenter.loseUpdates(2);
        // Calling connect() again stands for that new announcement.
        if (!recorded.settings.useTightEncoding) {
            tool.connect();
        }
        for (int update = 0; update < 3; ++update) {
            presenter.sendUpdates(1);
            catchUp();
        }
        presenter.sendUpdates();
        // A JPEG is decoded aside, so the catching up may take a few more turns, and a stream state that
        // comes after the last update held comes into force with the next one, as the share goes on.
        qint32 nextUpdate = recorded.messages.last().updateIndex;
        EXPECT_TRUE(waitUntil([&] {
            // An update of no rectangles leaves the picture alone and only moves the index on.
            // Counting from the last recorded index keeps the client from seeing a gap.
            server.media().callAll(u"vncData"_s, {rfbbytes::hex("00 00 0000"), true, ++nextUpdate});
            exchange();
            return meanError(picture(), recorded.picture) <= recorded.tolerance;
        })) << qPrintable(name);
        presenter.stop();
        exchange();
    }
}

TEST_F(LiveImage, ADoubleTapSwitchesToFullSizeWhichCanBeDragged)
{
    const Capture large = Capture::load(u"tight32-1080p"_s);
    ScreenShare desktop(server, large.settings, large.messages);
    enterRoom();
    desktop.start();
    desktop.sendUpdates();
    exchange();
    // Fitting 1920 x 1080 to a width of 1024 gives a height of 1080 x 1024 / 1920 = 576; 96 above
    // and 96 below make up 768.
    EXPECT_EQ(drawnRect(u"sharedScreen"_s), QRect(0, 96, 1024, 576));
    window.screenshot(u"screen-share-fitted"_s);

    window.doubleTap({500, 400});
    window.drag({600, 500}, {300, 400});
    // The scroller may glide on after the drag, and the place measured next has to be the final
    // one.
    ASSERT_TRUE(waitUntil([this] { return !window.item(u"viewerScroller"_s).property("moving").toBool(); }));
    const QRect drawn = drawnRect(u"sharedScreen"_s);
    EXPECT_EQ(drawn.size(), large.picture.size());
    EXPECT_LT(drawn.x(), -200);
    window.screenshot(u"screen-share-full-size"_s);
    const QRect clearOfIndicators(0, 0, 1000, 740);
    // Shifting by the negated corner turns window coordinates into the picture's own: if the
    // picture is drawn at (-300, -100), the window's (0, 0) shows its pixel (300, 100).
    EXPECT_EQ(meanError(window.grab().copy(clearOfIndicators),
                        large.picture.copy(clearOfIndicators.translated(-drawn.topLeft()))),
              0);

    window.doubleTap({500, 400});
    EXPECT_EQ(drawnRect(u"sharedScreen"_s), QRect(0, 96, 1024, 576));
}

TEST_F(LiveImage, TheRemoteShapeBecomesTheDevicesPointerOnlyForSomeoneInControl)
{
    enterRoom();
    share.start();
    share.sendUpdates();
    catchUp();
    VNCScreen &remote = *tool.liveImageViewer()->vnc().screen();
    for (const bool isControlling : {true, false}) {
        remote.setCursorMode(true, isControlling);
        // The shape shows in one place at a time: as the item's own bitmap cursor for someone in
        // control, otherwise drawn into the picture, where its bounds are not empty.
        EXPECT_EQ(window.item(u"sharedScreen"_s).cursor().shape() == Qt::BitmapCursor, isControlling);
        EXPECT_EQ(remote.cursor().bounds().isEmpty(), isControlling);
    }
}

TEST_F(LiveImage, ANewShareIsFittedAfterASecond)
{
    enterRoom();
    share.start();
    exchange();
    tool.toggleFitToScreen();
    device.clock().advance(500ms);
    // The second counts from the start of the share. If this repeated connect() began it anew, the
    // picture would not be fitted until 1500 ms, and the last check would fail.
    tool.connect();
    EXPECT_FALSE(tool.liveImageViewer()->isFitted());
    device.clock().advance(500ms);
    EXPECT_TRUE(tool.liveImageViewer()->isFitted());
}

TEST_F(LiveImage, AnnouncesAShareOnlyWhenRoomAndAttendeeWantIt)
{
    const struct
    {
        bool room;
        bool preference;
        std::chrono::seconds sinceLogin;
        int sounds;
    } cases[] = {{true, true, 20s, 1}, {true, true, 5s, 0}, {false, true, 20s, 0}, {true, false, 20s, 0}};
    for (const auto &[room, preference, sinceLogin, sounds] : cases) {
        RoomProperties properties;
        properties.notifyOnProjection = room;
        context.setRoomProperties(properties);
        context.myPreferences().playSoundOnProjection = preference;
        // The start is set to the clock's present time and the clock then moved on, so connect()
        // finds a login exactly `sinceLogin` old.
        context.room().startTime = device.clock().elapsed();
        device.clock().advance(sinceLogin);
        context.playedSounds.clear();
        tool.connect();
        // The list holds `sounds` copies of the name, so one comparison checks both how many were
        // played and which; 0 gives an empty list.
        EXPECT_EQ(context.playedSounds, QStringList(sounds, u"PROJ"_s));
    }
}

class RecordedShare : public LiveImage
{
protected:
    RecordedShare()
    {
        // Set before enterRoom(), so that the first sync already meets a room in playback.
        context.room().playMode = Constants::PLAY_SINGLE;
        context.room().recordID = u"55"_s;
        enterRoom();
    }

    devserver::Streams::Play lastPlay()
    {
        catchUp();
        // Without any play the index is -1, for which value() gives a default Play, so the
        // comparison fails instead of the access.
        return server.streams().plays().value(server.streams().plays().size() - 1);
    }
};

TEST_F(RecordedShare, PlaysToTheWindowWithItsCursor)
{
    share.startRecorded(
        u"55"_s, 1, 0ms, 10ms,
        {ScreenShare::pointerMove(0ms, {10, 20}), ScreenShare::pointerMove(300ms, {65535, 65535})});
    const QRect area = drawnRect(u"recordedScreen"_s);
    // Shown at its own size in the middle: 346 on both sides of 1024 leave 332, and 259 above and
    // below in 768 leave 250.
    EXPECT_EQ(area, QRect({346, 259}, capture.picture.size()));
    EXPECT_EQ(drawnRect(u"recordedCursor"_s).topLeft(), area.topLeft() + QPoint(10, 20));
    window.screenshot(u"screen-share-recorded"_s);
    EXPECT_TRUE(waitUntil([&] { return meanError(window.grab().copy(area), capture.picture) == 0; }));
    // The second pointer move, to 65535 on both axes, takes the cursor off the screen.
    EXPECT_TRUE(window.waitUntilGone(u"recordedCursor"_s));

    window.resize({666, 125});
    // A height of 125 halves the picture to 166 x 125, and (666 - 166) / 2 = 250 is its left edge.
    EXPECT_EQ(drawnRect(u"recordedScreen"_s), QRect(250, 0, 166, 125));
}

TEST_F(RecordedShare, FollowsTheReplaysPositionAndPause)
{
    using Play = devserver::Streams::Play;
    context.room().initialRecastPosition = 95'000;
    share.startRecorded(u"55"_s, 1, 60s, 2s);
    // The replay stands at 95 s and the share began at 60 s, so its stream starts 35 s in. After
    // the seek to 70 s below it is 10 s.
    EXPECT_EQ(lastPlay(), (Play{u"55/projection_1"_s, 35s}));
    EXPECT_EQ(tool.recastViewer()->stream()->bufferTime(), 1s);

    tool.recastSeekComplete(70'000);
    tool.connect();
    EXPECT_EQ(lastPlay(), (Play{u"55/projection_1"_s, 10s})) << "the same share does not start again";

    tool.togglePauseProjection(true);
    EXPECT_TRUE(tool.recastViewer()->stream()->isPaused());
    tool.togglePauseProjection(false);
    EXPECT_FALSE(tool.recastViewer()->stream()->isPaused());

    // Takes effect with the next share's stream, whose buffer time is 2 s instead of the 1 s for a
    // single user.
    numOfUsers = 301;
    share.startRecorded(u"55"_s, 2, 120s, 2s);
    // This share begins at 120 s, after the replay's position of 70 s; the start stays at 0 and
    // does not turn negative.
    EXPECT_EQ(lastPlay(), (Play{u"55/projection_2"_s, 0s}));
    EXPECT_EQ(tool.recastViewer()->stream()->bufferTime(), 2s);
    EXPECT_EQ(server.streams().viewerCount(u"55/projection_1"_s), 0);

    share.stop();
    EXPECT_TRUE(window.waitFor(u"txtNoProjection"_s));
}

} // namespace
