/*
 * Plays a generated clip from a FileStream into a VideoItem in a window and judges by pixels
 * grabbed from that window. The stream is paused, resumed and finally destroyed while the item
 * lives on.
 */
#include "platform/playback/VideoItem.h"

#include "platform/playback/FileStream.h"
#include "platform/playback/SoundOutput.h"
#include "support/Clips.h"
#include "support/Wait.h"

#include <QElapsedTimer>
#include <QQuickWindow>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(VideoItem, DrawsAStreamOnTimeAndOutlivesIt)
{
    Clips clips;
    clips.make(u"movie.mp4"_s,
               Clips::colour("red", 0.6) + Clips::colour("blue", 0.1) + u"-filter_complex concat"_s);
    AudioMixer mixer;
    const SoundOutput output(mixer);
    auto stream = std::make_unique<FileStream>(mixer);

    QQuickWindow window;
    // White is no colour of the clip, so a white pixel means that no picture covers it.
    window.setColor(Qt::white);
    window.resize(400, 150);
    VideoItem item(window.contentItem());
    item.setSize({400, 150});
    item.setStream(stream.get());
    window.show();
    const auto shows = [&](QPoint pixel, const QColor &colour) {
        return waitUntil([&] { return hasColour(window.grabWindow(), pixel, colour); });
    };

    stream->play(clips.read(u"movie.mp4"_s));
    stream->pause();
    EXPECT_TRUE(shows({10, 75}, Qt::red));
    EXPECT_EQ(item.implicitWidth(), 160);
    item.setProperty("keepsProportions", true);
    EXPECT_TRUE(shows({95, 75}, Qt::white));
    // At a height of 150 the picture is 200 wide and centred, from 100 to 300, so 95 misses it and
    // 105 hits it.
    EXPECT_TRUE(shows({105, 75}, Qt::red));

    // The last pictures are among those that the decoder holds back until the end.
    QElapsedTimer playing;
    playing.start();
    stream->resume();
    EXPECT_TRUE(shows({200, 75}, Qt::blue));
    EXPECT_GE(playing.elapsed(), 400);

    stream.reset();
    EXPECT_TRUE(shows({200, 75}, Qt::white));
    EXPECT_FALSE(item.hasPicture());
}
