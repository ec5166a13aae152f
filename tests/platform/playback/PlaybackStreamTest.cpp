/*
 * Runs the stream against the project's own server in the same process, which lets a test choose
 * each packet and timestamp and inspect the calls the server received. Tests usually let packets
 * arrive first and then mix a chosen span, so the figures don't depend on the network's speed. A
 * status sent after the packets tells when they have arrived. The manual clock moves only when a
 * test advances it, which makes rates and delays exact.
 */
#include "platform/playback/PlaybackStream.h"

#include "devserver/Server.h"
#include "support/Clips.h"
#include "support/Listener.h"
#include "support/ManualClock.h"
#include "support/Printers.h"
#include "support/StreamLog.h"
#include "support/Wait.h"

#include <gmock/gmock.h>

#include <set>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using devserver::Packets;
using testing::ElementsAre;
namespace packets = devserver::packets;

namespace {

class PlaybackStreamTest : public testing::Test
{
protected:
    // Connects once the members exist, so each test starts with a connection that is ready to
    // play.
    PlaybackStreamTest() { reconnect(); }

    void reconnect()
    {
        connection.connectTo(server.media().address());
        ASSERT_TRUE(waitUntil([&] { return connection.isConnected(); }));
    }

    // With `rise` the pitch goes up by that many hertz each second, so it tells the place in the
    // recording.
    Packets voice(double seconds, int rise = 0)
    {
        return packets::fromFlvFile(clips.make(
            u"voice.flv"_s, Clips::tone(400, seconds, rise) + u"-ar 16000 -c:a libspeex -cbr_quality 10"_s));
    }

    /// Returns when all that the server has sent so far has arrived.
    void catchUpWithServer(const QString &name)
    {
        // Needs a play of this name under way, since without a viewer the status would reach
        // nobody.
        ASSERT_TRUE(waitUntil([&] { return server.streams().viewerCount(name) == 1; }));
        // Removes the mark of an earlier call, which would otherwise end the wait before the new
        // one arrives.
        log.codes.removeAll(u"Mark"_s);
        // Sent behind the packets on the same connection, so its arrival means that they have
        // arrived too.
        server.streams().sendStatus(name, NetStatus::notice(u"Mark"_s));
        ASSERT_TRUE(waitUntil([&] { return log.codes.contains(u"Mark"_s); }));
    }

    Clips clips;
    devserver::Server server;
    ManualClock clock;
    RtmpConnection connection{clock};
    AudioMixer mixer;
    Listener listener{mixer};
    PlaybackStream stream{mixer, connection};
    StreamLog log{stream};
};

} // namespace

TEST_F(PlaybackStreamTest, DeliversDataAtItsPlaceAndCompletesAfterTheLast)
{
    server.streams().addRecording(u"share"_s,
                                  {packets::data(0, u"onMetaData"_s), packets::data(0, u"onMU"_s, {1}),
                                   packets::data(300, u"onMU"_s, {2}), packets::data(5000, u"onMU"_s, {3})});
    // Longer than the whole recording, so playing must begin because the end has come and not
    // because the buffer is full.
    stream.setBufferTime(10s);
    stream.play(u"share"_s);
    catchUpWithServer(u"share"_s);
    // Nothing has been mixed yet, so metadata is delivered without waiting for playing to begin.
    EXPECT_EQ(log.data(u"onMetaData"_s).size(), 1);

    // Stops 100 ms before the last message at 5000 ms, and the next 200 ms take it past.
    mixFor(mixer, 4900ms);
    EXPECT_EQ(log.data(u"onMU"_s).size(), 2);
    EXPECT_THAT(log.data(MediaStream::PLAY_STATUS), testing::IsEmpty());
    mixFor(mixer, 200ms);

    std::vector<double> times;
    for (const StreamLog::Data &message : log.data(u"onMU"_s)) {
        times.push_back(message.time.count());
    }
    EXPECT_THAT(times, testing::Pointwise(testing::DoubleNear(0.02), {0.0, 0.3, 5.0}));
    EXPECT_EQ(log.data(MediaStream::PLAY_STATUS).at(0).arguments[0]["code"],
              Value("NetStream.Play.Complete"));
    // The flush comes first because the server had sent everything before any mixing began.
    EXPECT_THAT(log.codes.filter(u"Buffer"_s),
                ElementsAre("NetStream.Buffer.Flush", "NetStream.Buffer.Full", "NetStream.Buffer.Empty"));
}

TEST_F(PlaybackStreamTest, APauseRestsTheServerAndLosesNothing)
{
    // Second n sounds at 400 + 100 n Hz, up to the last one of 22.
    server.streams().addRecording(u"music"_s, voice(22, 100));
    stream.setBufferTime(500ms);
    stream.play(u"music"_s, 0s);
    // Pauses before the server can have answered the play.
    stream.pause();
    ASSERT_TRUE(mixUntil(mixer, [&] { return log.codes.contains("NetStream.Pause.Notify"_L1); }));
    EXPECT_EQ(listener.peak(), 0);

    stream.setBufferTime(3s);
    stream.resume();
    ASSERT_TRUE(waitUntil([&] { return stream.bufferLength() > 2s; }));
    mixFor(mixer, 1s);
    // The first second is heard whole, so nothing was lost between the play and the pause.
    EXPECT_NEAR(listener.heard(400).count(), 1000, 30);
    // The server still knows of one play, so resuming continued it and didn't ask for the
    // recording anew.
    EXPECT_EQ(server.streams().plays().size(), 1);

    // What was already on its way from the old place is not heard at the new one.
    stream.setBufferTime(8s);
    // One second has been played and about three are held, so what the server sends next from the
    // old place is second 4, at 800 Hz. The new place, second 12, sounds at 1600 Hz.
    stream.seek(12s);
    listener.forget();
    ASSERT_TRUE(waitUntil([&] { return stream.bufferLength() > 7s; }));
    mixFor(mixer, 3s);
    EXPECT_LT(listener.heard(800), 100ms);
    EXPECT_GE(listener.heard(1600), 900ms);
    // One call, in milliseconds.
    EXPECT_THAT(server.media().calls(u"seek"_s), ElementsAre(Value::List{12'000}));
}

TEST_F(PlaybackStreamTest, TakesARecordingThatComesAtOnceInPortions)
{
    // Each packet is reckoned with its codec's configuration, so this fills the buffer with little on the
    // wire.
    const QByteArray configuration(16'000, 0);
    constexpr int COUNT = 5000;
    // This first packet carries the configuration that counts towards each of the small packets
    // after it.
    Packets recording{packets::video(0, QByteArray::fromHex("17 00 000000") + configuration)};
    for (int i = 0; i < COUNT; ++i) {
        recording << packets::video(i, QByteArray::fromHex("27 01 000000 00"))
                  << packets::data(i, u"onFrame"_s, {i});
    }
    server.streams().addRecording(u"huge"_s, recording);
    // Asks for far more than the five seconds there are, so the server sends everything as fast as
    // it can.
    stream.setBufferTime(180s);
    stream.play(u"huge"_s, 0s);

    // Nothing is mixed meanwhile, so the buffer can't drain and the stream must tell the server to
    // stop.
    ASSERT_TRUE(waitUntil([&] { return !server.media().calls(u"closeStream"_s).isEmpty(); }));
    // Frames are 1 ms apart and each counts at least the configuration's 16,000 bytes, so the
    // number of frames that fit is also the longest buffer in milliseconds.
    EXPECT_LE(stream.bufferLength(), 1ms * Playout::MAX_BYTES / configuration.size());
    ASSERT_TRUE(mixUntil(mixer, [&] { return log.completions == 1; }));

    // A set, because fetching the next portion may bring some frames twice. What matters is that
    // none of the 5000 is missing.
    std::set<int> frames;
    for (const StreamLog::Data &message : log.data(u"onFrame"_s)) {
        frames.insert(message.arguments[0].toInt32());
    }
    EXPECT_EQ(frames.size(), COUNT);
}

TEST_F(PlaybackStreamTest, ALiveStreamRidesOutWildTimestampsAndALostConnection)
{
    const Packets words = voice(0.4);
    devserver::Broadcast &broadcast = server.streams().publish(u"7"_s);
    // Waits for the viewer before sending, as a broadcast reaches only those present, and again
    // afterwards so that the whole word is in the buffer on return. Packets are copied so that
    // each call shifts the original timestamps.
    const auto say = [&](quint32 from) {
        catchUpWithServer(u"7"_s);
        for (RtmpMessage packet : words) {
            packet.timestamp += from;
            broadcast.send(packet);
        }
        catchUpWithServer(u"7"_s);
    };

    stream.play(u"7"_s, PlaybackStream::LIVE_ONLY);
    // A jump ten minutes ahead, one to 256 ms before the timestamp wraps, so that the 400 ms word
    // crosses zero, and one back to 50 s.
    for (const quint32 from : {0U, 600'000U, 0xffffff00U, 50'000U}) {
        say(from);
    }
    // Four words of 0.4 s each: the jumps between them add no time.
    EXPECT_NEAR(stream.bufferLength().count(), 1.6, 0.1);
    EXPECT_GT(stream.audioBytesPerSecond(), 8000);
    clock.advance(2s);
    EXPECT_EQ(stream.audioBytesPerSecond(), 0);
    // The 1.6 s still to be played and the 2 s that passed with nothing arriving.
    EXPECT_NEAR(stream.liveDelay().count(), 3.6, 0.1);
    mixFor(mixer, 2s);
    EXPECT_NEAR(listener.heard(400).count(), 1600, 120);

    server.media().dropConnections();
    ASSERT_TRUE(waitUntil([&] { return !connection.isConnected(); }));
    reconnect();
    listener.forget();
    // No new play is asked for. The wait for a viewer inside passes only if the stream has joined
    // the broadcast again.
    say(9000);
    mixFor(mixer, 1s);
    EXPECT_NEAR(listener.heard(400).count(), 400, 40);
    EXPECT_EQ(server.streams().plays().last().start, RtmpStream::LIVE_ONLY);
}

TEST_F(PlaybackStreamTest, ALiveStreamPlaysOnThroughJumpsOfHalfTheTimestampsRange)
{
    const Packets words = voice(0.4);
    devserver::Broadcast &broadcast = server.streams().publish(u"7"_s);
    stream.play(u"7"_s, PlaybackStream::LIVE_ONLY);
    // Half the range is as far forward as back, so neither reading may wait or drop.
    constexpr quint32 HALF_THE_RANGE = 1U << 31;
    // The last offset puts the word half the range after the end of the one before, at about 400
    // ms, and not after its start.
    for (const quint32 from : {0U, HALF_THE_RANGE, 0U, HALF_THE_RANGE + 400}) {
        catchUpWithServer(u"7"_s);
        for (RtmpMessage packet : words) {
            packet.timestamp += from;
            broadcast.send(packet);
        }
    }
    catchUpWithServer(u"7"_s);
    // All four words are held one after another: none was dropped, and no gap of half the range
    // was put between them.
    EXPECT_NEAR(stream.bufferLength().count(), 1.6, 0.1);
    mixFor(mixer, 2s);
    EXPECT_NEAR(listener.heard(400).count(), 1600, 120);
}
