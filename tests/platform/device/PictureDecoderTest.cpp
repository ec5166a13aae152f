/*
 * Feeds encoded pictures to the decoder and checks which it refuses, at what size it decodes the
 * others, and in what order finished jobs are handed over. Most cases call the decoder directly
 * and look at the returned picture, where a null image means refusal. The last one queues jobs,
 * whose handles must be kept for as long as their pictures are wanted.
 */
#include "platform/device/PictureDecoder.h"

#include "support/PictureSamples.h"
#include "support/Wait.h"

#include <QBuffer>
#include <QImageWriter>

#include <gmock/gmock.h>

using Fit = PictureRequest::Fit;
using samples::Kind;
using testing::ElementsAre;

namespace {

// An empty size shown asks for the natural size, so nothing but the decoder's own bounds affects
// the outcome.
PictureRequest whole(const QByteArray &bytes)
{
    return {bytes, {}, Fit::Inside};
}

} // namespace

TEST(PictureDecoder, DecodesOnlyOrdinaryPicturesWithinTheirBoundsOfPixelsBytesAndScans)
{
    const QImage blue = samples::filled({30, 20}, Qt::blue);
    for (const char *format : {"png", "jpeg"}) {
        EXPECT_EQ(PictureDecoder::decodeNow(whole(samples::encoded(blue, format))).image.size(),
                  QSize(30, 20))
            << format;
    }
    // At 8 bits a channel the picture fits, at 16 it takes 72 MB.
    const QImage deep = samples::filled({3000, 3000}, Qt::red, QImage::Format_RGBA64);
    // 3000 x 3000 pixels at 4 bytes each are 36 MB, half of what the same picture takes at 16 bits
    // a channel.
    EXPECT_EQ(
        PictureDecoder::decodeNow(whole(samples::encoded(deep.convertToFormat(QImage::Format_ARGB32), "png")))
            .naturalSize,
        QSize(3000, 3000));

    // The cases cover no data, other formats, a PNG cut short, a side that is too long, too many
    // pixels though each takes one bit, too many bytes, and too many scans.
    const QByteArray refused[] = {
        {},
        "<html>Not found</html>",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="9" height="9"/>)",
        samples::encoded(blue, "png").first(50),
        samples::encoded(samples::filled({9000, 1}, Qt::blue), "png"),
        samples::encoded(samples::filled({5000, 5000}, Qt::blue, QImage::Format_Mono), "png"),
        samples::encoded(deep, "png"),
        samples::scanBomb({64, 64}, PictureDecoder::MAX_JPEG_SCANS + 1 - 9),
    };
    for (const QByteArray &bytes : refused) {
        // The number printed on failure is the index into the array above.
        EXPECT_TRUE(PictureDecoder::decodeNow(whole(bytes)).image.isNull()) << &bytes - refused;
    }
}

TEST(PictureDecoder, DecodesAtTheSizeShownAndNeverLarger)
{
    // 1000 x 500 inside 100 x 100 is scaled by 0.1 to 100 x 50. To cover the box it needs 0.2,
    // which gives 200 x 100, yet only the box's own 100 x 100 is returned. 50 x 40 would have to
    // grow to cover its box, so it stays as it is.
    const struct
    {
        QSize natural;
        PictureRequest request;
        QSize decoded;
    } cases[] = {
        {{1000, 500}, {{}, {100, 100}, Fit::Inside}, {100, 50}},
        {{1000, 500}, {{}, {100, 100}, Fit::Cover}, {100, 100}},
        {{4000, 100}, {{}, {72, 72}, Fit::Cover}, {72, 72}},
        {{50, 40}, {{}, {100, 100}, Fit::Cover}, {50, 40}},
        {{50, 40}, {{}, {}, Fit::Inside}, {50, 40}},
    };
    for (const auto &[natural, request, decoded] : cases) {
        for (const Kind kind : {Kind::Baseline, Kind::Progressive}) {
            const QByteArray jpeg = samples::encode(samples::ramps(natural), kind);
            for (const QByteArray &bytes : {jpeg, samples::encoded(samples::ramps(natural), "png")}) {
                const Picture picture = PictureDecoder::decodeNow({bytes, request.shown, request.fit});

                EXPECT_EQ(picture.image.size(), decoded)
                    << natural.width() << " in " << request.shown.width();
                EXPECT_EQ(picture.naturalSize, natural);
            }
        }
    }
}

TEST(PictureDecoder, TurnsAPhotographUprightAsItsHeaderSays)
{
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    // The pixels are stored as 80 x 40 and only the header asks for the turn. Upright that is 40 x
    // 80, which fits 20 x 20 at a quarter: 10 x 20.
    writer.setTransformation(QImageIOHandler::TransformationRotate90);
    ASSERT_TRUE(writer.write(samples::filled({80, 40}, Qt::red)));

    const Picture picture = PictureDecoder::decodeNow({jpeg, {20, 20}, Fit::Inside});

    EXPECT_EQ(picture.naturalSize, QSize(40, 80));
    EXPECT_EQ(picture.image.size(), QSize(10, 20));
}

TEST(PictureDecoder, HandsOverThePicturesInOrderAndNoneThatIsNoLongerWanted)
{
    PictureDecoder decoder;
    std::vector<int> widths;
    std::vector<std::unique_ptr<PictureJob>> jobs;
    // Each width identifies its picture, and the large first one would be overtaken by the small
    // second if jobs were handed over as they finish.
    for (const int width : {300, 10, 200, 20}) {
        jobs.push_back(
            decoder.decode(whole(samples::encoded(samples::ramps({width, 10}), "png")),
                           [&](const Picture &picture) { widths.push_back(picture.image.width()); }));
    }
    // Dropped before the test first waits for results. Were it delivered all the same, 200 would
    // be among the first three widths and the comparison would fail.
    jobs[2].reset();

    ASSERT_TRUE(waitUntil([&] { return widths.size() == 3; }));
    EXPECT_THAT(widths, ElementsAre(300, 10, 20));
}
