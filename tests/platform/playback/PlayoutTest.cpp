/*
 * Pushes packets straight into the playout, without a network, and checks when it starts, waits,
 * runs empty and finishes. Clips are encoded with ffmpeg, read as FLV tags and turned into
 * packets, whose positions a test can shift to make gaps, late sound or changes of codec. Time
 * passes only by mixing, so the spans mixed and the milliseconds heard can be compared directly.
 */
#include "platform/playback/Playout.h"

#include "platform/playback/FlvTagReader.h"
#include "platform/rtmp/FlvTags.h"
#include "support/Clips.h"
#include "support/Listener.h"
#include "support/Printers.h"
#include "support/Wait.h"

#include <gmock/gmock.h>

#include <random>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using std::chrono::milliseconds;
using testing::ElementsAre;

namespace {

class PlayoutTest : public testing::Test
{
protected:
    // The tests reckon with this buffer time of 500 ms and a start at 0, unless they set another.
    PlayoutTest()
    {
        QObject::connect(&playout, &Playout::filled, &playout, [this] { events << u"filled"_s; });
        QObject::connect(&playout, &Playout::ranEmpty, &playout, [this] { events << u"empty"_s; });
        QObject::connect(&playout, &Playout::finished, &playout, [this] { events << u"finished"_s; });
        playout.setBufferTime(500ms);
        playout.start(0ms);
    }

    std::vector<MediaPacket> encode(const QString &arguments)
    {
        // The nine bytes of the FLV header and the four-byte size that precedes the first tag.
        constexpr qsizetype FILE_HEADER_BYTES = 13;
        clips.make(u"clip.flv"_s, arguments);
        const auto messages = flv::readTags(clips.read(u"clip.flv"_s).mid(FILE_HEADER_BYTES));
        std::vector<MediaPacket> packets;
        for (const RtmpMessage &message : messages.value()) {
            // One reader serves all clips of a test, as in a stream whose codec changes midway.
            // Tags that are neither sound nor picture, such as metadata, give no packet and are
            // left out.
            auto packet = message.type == RtmpMessage::Type::Audio   ? tags.readAudio(message.payload)
                          : message.type == RtmpMessage::Type::Video ? tags.readVideo(message.payload)
                                                                     : std::nullopt;
            if (packet) {
                packet->position = milliseconds(message.timestamp);
                packets.push_back(*packet);
            }
        }
        return packets;
    }

    std::vector<MediaPacket> voice(int pitch, double seconds)
    {
        return encode(Clips::tone(pitch, seconds)
                      + u"-ar 16000 -c:a libspeex -frames_per_packet 5 -cbr_quality 10"_s);
    }

    // Takes the packets by value, so shifting them leaves the caller's own as they were and the
    // same word can be pushed again.
    void push(std::vector<MediaPacket> packets, milliseconds shift = 0ms)
    {
        for (MediaPacket &packet : packets) {
            packet.position += shift;
            playout.push(packet);
        }
    }

    // Checks the size along with the colour, because a picture decoded with the wrong dimensions
    // could still have the right colour.
    bool shows(const QColor &colour, QSize size)
    {
        return mixUntil(mixer, [&] {
            return hasColour(playout.video().picture(), colour) && playout.video().pictureSize() == size;
        });
    }

    Clips clips;
    FlvTagReader tags;
    AudioMixer mixer;
    Listener listener{mixer};
    Playout playout{mixer};
    QStringList events;
};

} // namespace

// The word of 300 ms is shorter than the buffer time of 500 ms. Nothing is heard for 480 ms, and
// then it plays all the same, because the wait ends after the buffer time even though too little
// has come.
TEST_F(PlayoutTest, PlaysEveryFrameOfAWordThatNeverFillsTheBuffer)
{
    push(voice(400, 0.3));
    mixFor(mixer, 480ms);
    EXPECT_EQ(listener.peak(), 0);

    mixFor(mixer, 500ms);
    EXPECT_NEAR(listener.heard(400).count(), 300, 30);
    EXPECT_THAT(events, ElementsAre("filled", "empty"));
}

// The first word ends at 0.6 s and the second starts at 2 s. At 1.9 s only the first has been
// heard, and by 2.7 s both. The events show a single filling, so a gap between packets already
// held doesn't count as running empty.
TEST_F(PlayoutTest, KeepsASilentGapButDoesNotWaitForItTwice)
{
    const auto word = voice(400, 0.6);
    push(word);
    push(word, 2s);
    mixFor(mixer, 1900ms);
    EXPECT_NEAR(listener.heard(400).count(), 600, 30);
    mixFor(mixer, 800ms);
    EXPECT_NEAR(listener.heard(400).count(), 1200, 60);
    EXPECT_THAT(events, ElementsAre("filled", "empty"));

    // This gap passes while the buffer is empty, as it does in a live stream.
    mixFor(mixer, 10s);
    push(word, 12500ms);
    // The 9.9 s between 2.6 s and 12.5 s have passed already. If they were waited for again, none
    // of the word would be heard within these 700 ms.
    mixFor(mixer, 700ms);
    EXPECT_NEAR(listener.heard(400).count(), 1800, 90);
}

TEST_F(PlayoutTest, ALongerBufferTimeStallsNeitherPlayingNorRefilling)
{
    const auto second = voice(400, 1);
    push(second);
    mixFor(mixer, 100ms);
    // Raised while playing: the 900 ms that remain are far less than 180 s but must not be held
    // back.
    playout.setBufferTime(180s);
    mixFor(mixer, 1200ms);
    // By now the buffer has run empty, and one second is all that comes. It must begin within the
    // next 200 ms to be heard whole, long before 180 s are reached.
    push(second, 1s);
    mixFor(mixer, 1200ms);
    EXPECT_NEAR(listener.heard(400).count(), 2000, 60);
}

TEST_F(PlayoutTest, FinishesOnlyWhenAllHasPlayedAndNotWhilePaused)
{
    push(voice(400, 0.3));
    // With nothing more to come, the 300 ms start at once instead of waiting for the buffer time.
    playout.finish();
    mixFor(mixer, 100ms);
    playout.setPaused(true);
    mixFor(mixer, 2s);
    EXPECT_THAT(events, ElementsAre("filled"));
    // The position stands still through the 2 s of the pause.
    EXPECT_EQ(playout.position(), 100ms);

    playout.setPaused(false);
    mixFor(mixer, 400ms);
    // The remaining 200 ms play first. Finishing is reported after running empty.
    EXPECT_THAT(events, ElementsAre("filled", "empty", "finished"));
    EXPECT_NEAR(listener.heard(400).count(), 300, 30);
}

TEST_F(PlayoutTest, SoundThatIsSentLaterThanItsPicturesIsStillHeard)
{
    push(encode(Clips::colour("red", 3) + u"-c:v flv"_s));
    const auto words = voice(400, 1);
    ASSERT_TRUE(mixUntil(mixer, [&] { return playout.position() >= 1500ms; }));
    // These packets have positions from 0 s on, though the pictures have already reached 1.5 s.
    // They are played late rather than dropped.
    push(words);
    mixFor(mixer, 1100ms);
    EXPECT_NEAR(listener.heard(400).count(), 1000, 30);
}

TEST_F(PlayoutTest, FollowsTracksThatAppearOrChangeCodecAndSize)
{
    // Each part starts at the position where a new track or codec takes over: Speex alone, then
    // H.264 alone, then AAC with a larger H.264 picture, and last Screen Video.
    push(voice(400, 0.5));
    push(encode(Clips::colour("red", 0.5) + u"-c:v libx264"_s), 500ms);
    ASSERT_TRUE(shows(Qt::red, {160, 120}));

    push(encode(Clips::tone(800, 0.5) + Clips::colour("blue", 0.5, {322, 182}) + u"-c:a aac -c:v libx264"_s),
         1s);
    ASSERT_TRUE(shows(Qt::blue, {322, 182}));
    push(encode(Clips::colour("lime", 0.5, {74, 34}) + u"-c:v flashsv"_s), 2s);
    // The colour that ffmpeg calls lime is pure green, the same as Qt::green.
    ASSERT_TRUE(shows(Qt::green, {74, 34}));
    EXPECT_NEAR(listener.heard(400).count(), 500, 30);
    EXPECT_NEAR(listener.heard(800).count(), 500, 30);
}

TEST_F(PlayoutTest, CropsVp6AsItsTagSays)
{
    // No encoder exists, so this is a bare key frame of 3 by 2 macroblocks, to be cropped by 4 and 2 pixels.
    playout.push(tags.readVideo(QByteArray::fromHex("14 42 3c46 0203 0203") + QByteArray(256, 0)).value());
    // Macroblocks are 16 pixels wide and high, so 3 x 16 - 4 = 44 and 2 x 16 - 2 = 30.
    EXPECT_TRUE(mixUntil(mixer, [&] { return playout.video().picture().size() == QSize(44, 30); }));
}

TEST_F(PlayoutTest, SkipsDamagedPacketsAndGoesOn)
{
    // A fixed seed, so a failure comes back with the same packets.
    std::mt19937 random(1);
    // The first byte names the codec in both kinds of tag, so going through all 256 values reaches
    // each codec the reader knows.
    for (int header = 0; header < 256; ++header) {
        for (const int size : {1, 2, 3, 5, 6, 200}) {
            QByteArray body(size, 0);
            std::ranges::generate(body,
                                  [&] { return static_cast<char>(random() % (header % 2 == 0 ? 256 : 2)); });
            body[0] = static_cast<char>(header);
            // The same body is read both as sound and as picture, and what the reader rejects is
            // not pushed.
            for (const auto &packet : {tags.readAudio(body), tags.readVideo(body)}) {
                if (packet) {
                    // Positions run from 0 to 510 ms, so the intact clip at 3 s comes after all
                    // the damage.
                    push({*packet}, header * 2ms);
                }
            }
        }
    }
    push(encode(Clips::tone(400, 0.5) + Clips::colour("red", 0.5) + u"-ar 44100 -c:a mp3 -c:v flv"_s), 3s);
    ASSERT_TRUE(shows(Qt::red, {160, 120}));
    // Damaged packets may have sounded like anything, so what was heard up to here is discarded.
    listener.forget();
    // Changes to yet another codec, to show that the decoders can still be replaced after the
    // damage.
    push(voice(800, 0.5), 5s);
    EXPECT_TRUE(mixUntil(mixer, [&] { return listener.heard(800) >= 450ms; }));
}
