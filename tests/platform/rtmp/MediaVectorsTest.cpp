/*
 * Takes named wire vectors through FlvTagReader and, in two of the tests, on into a decoder. The
 * reader keeps state: a sequence header gives no packet itself but configures those after it, so
 * one reader must read both.
 */
#include "platform/playback/AudioDecoder.h"
#include "platform/playback/AudioMixer.h"
#include "platform/playback/FlvTagReader.h"
#include "platform/rtmp/Vectors.h"
#include "support/Printers.h"

#include <QSize>

#include <gtest/gtest.h>

extern "C" {
#include <libavcodec/avcodec.h>
}

TEST(MediaVectors, VoicePacketsLastAsLongAsTheirSamples)
{
    // The resampler holds back this many milliseconds at the most.
    constexpr double RESAMPLER_DELAY = 2.5;
    // Samples over samples per millisecond: 320 / 16.0 is 20 ms, 640 / 16.0 is 40 ms and 256 / 8.0
    // is 32 ms.
    const std::pair<const char *, double> cases[] = {
        {"Speex, one frame", 320 / 16.0},
        {"Speex, two frames", 640 / 16.0},
        {"Nellymoser 8 kHz", 256 / 8.0},
    };
    for (const auto &[name, milliseconds] : cases) {
        std::vector<float> samples;
        AudioDecoder().decode(FlvTagReader().readAudio(WireVector::named(name).bytes).value(), samples);
        EXPECT_NEAR(static_cast<double>(samples.size()) / AudioMixer::SAMPLES_PER_MILLISECOND, milliseconds,
                    RESAMPLER_DELAY)
            << name;
    }
}

TEST(MediaVectors, SequenceHeadersConfigureThePacketsAfterThem)
{
    const auto configuration = [](const MediaPacket &packet) {
        return QByteArray(reinterpret_cast<const char *>(packet.format->extradata),
                          packet.format->extradata_size);
    };
    const QByteArray aac = WireVector::named("AAC sequence header").bytes;
    const QByteArray h264 = WireVector::named("H.264 sequence header").bytes;
    FlvTagReader reader;
    EXPECT_FALSE(reader.readAudio(aac));
    EXPECT_FALSE(reader.readVideo(h264));
    // This too gives no packet, and it leaves the configuration in place: the video packet read
    // below still carries it.
    EXPECT_FALSE(reader.readVideo(WireVector::named("H.264 end of sequence").bytes));

    const MediaPacket sound = reader.readAudio(QByteArray::fromHex("af01 00")).value();
    EXPECT_EQ(configuration(sound), aac.sliced(2));
    // The configuration is the header message without its leading bytes, two for audio and five
    // for video.
    EXPECT_EQ(configuration(reader.readVideo(QByteArray::fromHex("1701000000 00")).value()), h264.sliced(5));
}

TEST(MediaVectors, ScreenVideoCarriesItsOwnSize)
{
    const MediaPacket packet =
        FlvTagReader().readVideo(WireVector::named("Screen Video 1 key frame").bytes).value();
    // The decoder's format comes from the packet, but the size is checked on the picture that it
    // decodes.
    const auto decoder = ffmpeg::openDecoder(*packet.format);
    ffmpeg::send(*decoder, packet);
    const auto picture = ffmpeg::receive(*decoder);
    ASSERT_TRUE(picture);
    EXPECT_EQ(QSize(picture->width, picture->height), QSize(32, 16));
}
