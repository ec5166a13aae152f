/*
 * Plays recordings and a live broadcast from a real nginx over RTMP, to check codecs, seeking,
 * pausing and reconnecting against a server that isn't the project's own. Each second of the
 * recorded scale has its own pitch, so the pitch heard tells which part of the recording is
 * playing. The recorded cases advance the mixer themselves, whereas the live one runs in real time
 * with a sound output.
 */
#include "platform/playback/PlaybackStream.h"
#include "platform/playback/SoundOutput.h"
#include "support/Clips.h"
#include "support/Listener.h"
#include "support/Nginx.h"
#include "support/Printers.h"
#include "support/StreamLog.h"
#include "support/Wait.h"

#include <gmock/gmock.h>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

// The name becomes the end of the test's name, where GoogleTest takes only letters, digits and
// underscores. The options go to ffmpeg as they stand, after those for the sources.
struct Codecs
{
    const char *name;
    const char *options;
};

class NginxPlayback : public testing::Test
{
protected:
    void connectTo(const QString &address)
    {
        connection.connectTo(address);
        ASSERT_TRUE(waitUntil([&] { return connection.isConnected(); }));
    }

    /// Six seconds, each with a pitch of its own from 400 Hz up.
    void recordScale()
    {
        // The frequent key frames and their index let the server begin close to any time asked
        // for.
        clips.make(u"scale.flv"_s, Clips::tone(400, 6, 100) + Clips::colour("red", 6)
                                       + u"-c:a aac -c:v flv -g 2 -flvflags add_keyframe_index"_s);
        connectTo(nginx.recordedAddress());
        stream.setBufferTime(500ms);
    }

    /// Which of the scale's pitches begins to sound next.
    int nextPitch()
    {
        // Forgets what was heard before, so only sound from now on counts. A pitch needs 50 ms to
        // be taken as found, which keeps a short remnant from before a seek from passing for the
        // new place. If none is heard in time the expectation fails and 0 is returned.
        listener.forget();
        int found = 0;
        EXPECT_TRUE(mixUntil(mixer, [&] {
            for (int pitch = 400; pitch < 1000; pitch += 100) {
                found = listener.heard(pitch) >= 50ms ? pitch : found;
            }
            return found != 0;
        }));
        return found;
    }

    // The server is given the clips' folder, so clips made after it has started can be played as
    // well.
    Clips clips;
    Nginx nginx{clips.folder()};
    Clock clock;
    RtmpConnection connection{clock};
    AudioMixer mixer;
    Listener listener{mixer};
    PlaybackStream stream{mixer, connection};
    StreamLog log{stream};
};

class NginxCodecs : public NginxPlayback, public testing::WithParamInterface<Codecs>
{
};

} // namespace

TEST_P(NginxCodecs, PlayRecordedAndLive)
{
    const QString file = clips.make(u"clip.flv"_s, Clips::tone(400, 1) + Clips::colour("0xC04080", 1)
                                                       + u"-g 5 "_s + QLatin1StringView(GetParam().options));
    // Reads the stream's current picture at each call, so it serves the recorded and the live part
    // alike.
    const auto showsColour = [&] { return hasColour(stream.picture(), QColor(0xC04080)); };

    connectTo(nginx.recordedAddress());
    stream.setBufferTime(2s);
    stream.play(u"clip.flv"_s, 0s);
    ASSERT_TRUE(mixUntil(mixer, [&] { return log.completions == 1 && showsColour(); }));
    EXPECT_NEAR(listener.heard(400).count(), 1000, 60);
    EXPECT_NEAR(listener.level(400), Clips::TONE_LEVEL, 0.15);

    stream.close();
    listener.forget();
    // The live part waits for the same colour, so the old picture must be gone or that wait would
    // pass at once.
    EXPECT_FALSE(showsColour());

    // From here on the test only waits and no longer mixes, so the sound output has to draw from
    // the mixer.
    const SoundOutput output(mixer);
    connectTo(nginx.liveAddress());
    stream.setBufferTime(100ms);
    // Begins before anyone publishes, so the stream must also pick up a broadcast that starts
    // later.
    stream.play(u"talk"_s, PlaybackStream::LIVE_ONLY);
    ChildProcess publisher;
    // Sends the one-second clip at its natural speed, once and then 30 times more, without
    // encoding it again, so the codecs under test reach the stream.
    publisher.start(u"ffmpeg"_s,
                    QProcess::splitCommand(u"-re -stream_loop 30 -i %1 -c copy -f flv %2/talk"_s.arg(
                        file, nginx.liveAddress())));
    EXPECT_TRUE(listener.waitToHear(400));
    EXPECT_TRUE(waitUntil(showsColour));
}

INSTANTIATE_TEST_SUITE_P(
    , NginxCodecs,
    testing::Values(
        Codecs{"SpeexAndH263", "-ar 16000 -c:a libspeex -frames_per_packet 3 -cbr_quality 10 -c:v flv"},
        Codecs{"Nellymoser8AndScreen1", "-ar 8000 -c:a nellymoser -c:v flashsv"},
        Codecs{"Nellymoser16AndScreen2", "-ar 16000 -c:a nellymoser -c:v flashsv2"},
        Codecs{"Nellymoser22AndH264Baseline", "-ar 22050 -c:a nellymoser -c:v libx264 -profile:v baseline"},
        Codecs{"Mp3AndH263", "-ar 48000 -c:a mp3 -c:v flv"},
        Codecs{"AacAndH264Reordered", "-ar 32000 -c:a aac -c:v libx264 -bf 2 -b_strategy 0"}),
    [](const auto &info) { return info.param.name; });

TEST_F(NginxPlayback, SeeksCountFromTheStartOfThePlay)
{
    recordScale();
    stream.play(u"scale.flv"_s, 0s);
    EXPECT_EQ(nextPitch(), 400);
    // 3.2 s lies in the fourth second, which sounds at 400 + 3 x 100 = 700 Hz.
    stream.seek(3.2s);
    EXPECT_EQ(nextPitch(), 700);
    EXPECT_NEAR(stream.time().count(), 3.3, 0.2);

    stream.play(u"scale.flv"_s, 2.2s);
    EXPECT_EQ(nextPitch(), 600);
    // The time starts at zero although the play began 2.2 s into the recording.
    EXPECT_LT(stream.time(), 0.5s);
    // Counted from the start of the play, 3 s is 2.2 + 3 = 5.2 s in the recording, hence 900 Hz.
    // Counted from the recording's start it would be 700 Hz.
    stream.seek(3s);
    EXPECT_EQ(nextPitch(), 900);
}

TEST_F(NginxPlayback, GoesOnWithoutRepeatingAfterAPauseAndALostConnection)
{
    recordScale();
    stream.play(u"scale.flv"_s, 0s);
    EXPECT_EQ(nextPitch(), 400);
    // The server sends as far ahead as it is asked to.
    stream.setBufferTime(3500ms);
    // Only waits and doesn't mix, so the buffer fills without being played.
    ASSERT_TRUE(waitUntil([&] { return stream.bufferLength() > 3.2s; }));
    stream.pause();
    ASSERT_TRUE(waitUntil([&] { return log.codes.contains("NetStream.Pause.Notify"_L1); }));
    // Far less than is held already, so the stream can resume without waiting for more.
    stream.setBufferTime(200ms);
    stream.resume();
    const auto buffered = stream.bufferLength();
    // Nothing is mixed here, so growth of the buffer proves that the server is sending again after
    // the pause.
    ASSERT_TRUE(waitUntil([&] { return stream.bufferLength() > buffered + 0.3s; }));

    stream.setBufferTime(10s);
    connection.close();
    // There is no second play: the stream has to take up the recording again by itself once the
    // connection is back.
    connectTo(nginx.recordedAddress());
    ASSERT_TRUE(mixUntil(mixer, [&] { return log.completions == 1; }));
    // Every second must be heard about once. A part repeated after the pause or the reconnect
    // would push its pitch above 1000 ms, and a part skipped would leave it short.
    for (int pitch = 400; pitch < 1000; pitch += 100) {
        // The server goes on at a key frame, and there is one in every 100 ms.
        EXPECT_NEAR(listener.heard(pitch).count(), 1000, 250) << pitch;
    }
}
