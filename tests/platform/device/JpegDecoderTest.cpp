/*
 * Checks that the JPEG decoder writes the right pixels to the right place, scales down, and keeps
 * to its bounds on pixels and scans. Pictures are made on the spot from colour ramps, so an
 * expected pixel can be looked up in the source. Results are compared with a tolerance because
 * JPEG loses detail, while pixels outside the shown part must be left exactly as they were.
 */
#include "platform/device/JpegDecoder.h"

#include "support/JpegSamples.h"

#include <gmock/gmock.h>
#include <jpeglib.h>

#include <cstdio> // jpeglib.h needs FILE

using Outcome = JpegDecoder::Outcome;
using jpegs::Kind;

namespace {

constexpr JpegDecoder::Limits LIMITS{.maxPixels = qint64{4096} * 4096, .maxScans = 100};
constexpr QRgb UNTOUCHED = 0xff00ff00;

/// Whether two colours differ by no more than a JPEG of soft ramps does.
bool near(QRgb a, QRgb b)
{
    constexpr int TOLERANCE = 12;
    return std::abs(qRed(a) - qRed(b)) <= TOLERANCE && std::abs(qGreen(a) - qGreen(b)) <= TOLERANCE
           && std::abs(qBlue(a) - qBlue(b)) <= TOLERANCE;
}

/// Decodes into a frame of `UNTOUCHED` that the image's rectangle lies in at `at`, with only `shown` written.
QImage decodeIntoFrame(JpegDecoder &decoder, const QByteArray &jpeg, QSize frame, QPoint at, QRect shown,
                       Outcome *outcome)
{
    // Four bytes a pixel, which the offset below relies on. The decoder is handed the address of
    // the image's own top left corner: at (30, 10) that is ten rows down and 120 bytes along.
    QImage target(frame, QImage::Format_RGB32);
    target.fill(UNTOUCHED);
    *outcome = decoder.decodeInto(
        jpeg, {target.bits() + at.y() * target.bytesPerLine() + at.x() * 4, target.bytesPerLine(), shown});
    return target;
}

/// A JPEG in CMYK as Adobe's tools write it, each component inverted, of `rgb` with no black.
QByteArray cmykJpeg(QSize size, QRgb rgb)
{
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    // The error handler has to be in place before the compressor is created, because creating it
    // can already report an error.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char *bytes = nullptr;
    unsigned long length = 0;
    jpeg_mem_dest(&info, &bytes, &length);
    info.image_width = static_cast<JDIMENSION>(size.width());
    info.image_height = static_cast<JDIMENSION>(size.height());
    info.input_components = 4;
    info.in_color_space = JCS_CMYK;
    // The defaults depend on the input colour space, so that must be set first.
    jpeg_set_defaults(&info);
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> line;
    for (int x = 0; x < size.width(); ++x) {
        // Inverted cyan is 255 - (255 - red), which is red itself, and likewise for the other two,
        // so the colour's bytes go in unchanged. No black, inverted, is 255.
        line.insert(line.end(), {JSAMPLE(qRed(rgb)), JSAMPLE(qGreen(rgb)), JSAMPLE(qBlue(rgb)), 255});
    }
    for (int y = 0; y < size.height(); ++y) {
        JSAMPROW row = line.data();
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // Copies the bytes, which must happen before the library's buffer is freed. The length is
    // final only after jpeg_finish_compress.
    QByteArray jpeg(reinterpret_cast<const char *>(bytes), static_cast<qsizetype>(length));
    std::free(bytes); // NOLINT(cppcoreguidelines-no-malloc): the library allocated it so
    return jpeg;
}

} // namespace

TEST(JpegDecoder, DecodesBaselineAndProgressiveImagesIntoRows)
{
    const QImage source = jpegs::ramps({300, 200});
    for (const Kind kind : {Kind::Baseline, Kind::Progressive}) {
        JpegDecoder decoder(LIMITS);
        Outcome outcome{};
        const QImage frame =
            decodeIntoFrame(decoder, jpegs::encode(source, kind), {300, 200}, {}, {0, 0, 300, 200}, &outcome);

        EXPECT_EQ(outcome, Outcome::Decoded);
        for (const QPoint point : {QPoint(0, 0), QPoint(150, 100), QPoint(299, 199), QPoint(37, 181)}) {
            EXPECT_TRUE(near(frame.pixel(point), source.pixel(point)))
                << point.x() << "," << point.y() << ": " << std::hex << frame.pixel(point);
        }
    }
}

TEST(JpegDecoder, DecodesCmykIntoTheSameRowsAsColour)
{
    const QByteArray jpeg = cmykJpeg({40, 30}, qRgb(200, 100, 50));
    JpegDecoder decoder(LIMITS);
    Outcome outcome{};
    // The image starts ten pixels into the frame, so frame pixel (30, 15) is image pixel (20, 15),
    // and column 9 is the last one it must not touch.
    const QImage frame = decodeIntoFrame(decoder, jpeg, {50, 30}, {10, 0}, {0, 0, 40, 30}, &outcome);

    EXPECT_EQ(outcome, Outcome::Decoded);
    EXPECT_TRUE(near(frame.pixel(30, 15), qRgb(200, 100, 50))) << std::hex << frame.pixel(30, 15);
    EXPECT_EQ(frame.pixel(9, 15), UNTOUCHED);
}

TEST(JpegDecoder, WritesOnlyTheShownPartOfTheImage)
{
    // The image's rectangle reaches past the frame's right and bottom edges, and only its middle is shown.
    const QImage source = jpegs::ramps({200, 120});
    // In the frame this covers columns 67 to 166 and rows 31 to 100, which lies inside 180 by 110
    // although the whole image does not.
    const QRect shown(37, 21, 100, 70);
    JpegDecoder decoder(LIMITS);
    Outcome outcome{};
    const QImage frame = decodeIntoFrame(decoder, jpegs::encode(source, Kind::Baseline), {180, 110}, {30, 10},
                                         shown, &outcome);

    EXPECT_EQ(outcome, Outcome::Decoded);
    int wrong = 0;
    for (int y = 0; y < frame.height(); ++y) {
        for (int x = 0; x < frame.width(); ++x) {
            const QPoint inImage = QPoint(x, y) - QPoint(30, 10);
            const bool written = shown.contains(inImage);
            // Counts both kinds of mistake: a shown pixel with the wrong colour, and a pixel
            // outside that was written to.
            wrong +=
                written ? !near(frame.pixel(x, y), source.pixel(inImage)) : frame.pixel(x, y) != UNTOUCHED;
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST(JpegDecoder, ScalesDownByItsOwnEighthsToCoverTheShownSize)
{
    const QByteArray jpeg = jpegs::encode(jpegs::ramps({1000, 800}), Kind::Progressive);
    // The smallest number of eighths that covers both sides wins. For 200 by 160, one eighth is
    // 125 by 100 and too small, so two eighths give 250 by 200. For 600 by 700 the height decides:
    // seven eighths. Nothing is enlarged, so 4000 by 10 gives the full size, as does an empty
    // size.
    const struct
    {
        QSize shown;
        QSize decoded;
    } cases[] = {
        {{200, 160}, {250, 200}},  {{120, 60}, {125, 100}}, {{1000, 800}, {1000, 800}},
        {{4000, 10}, {1000, 800}}, {{}, {1000, 800}},       {{600, 700}, {875, 700}},
    };
    JpegDecoder decoder(LIMITS);
    for (const auto &[shown, decoded] : cases) {
        const JpegDecoder::Scaled scaled = decoder.decodeScaled(jpeg, shown);

        EXPECT_EQ(scaled.outcome, Outcome::Decoded);
        EXPECT_EQ(scaled.image.size(), decoded) << shown.width() << "x" << shown.height();
    }
    const QImage small = decoder.decodeScaled(jpeg, {125, 100}).image;
    // The far corner of the reduced picture must still have the colour of the ramps' far corner,
    // so the image was scaled and not cut.
    EXPECT_TRUE(near(small.pixel(124, 99), qRgb(255, 255, 128))) << std::hex << small.pixel(124, 99);
}

TEST(JpegDecoder, StopsAtTheScanBound)
{
    const QByteArray ordinary = jpegs::encode(jpegs::ramps({64, 64}), Kind::Progressive);
    const int scans = jpegs::scans(ordinary);
    ASSERT_GT(scans, 4);
    const QByteArray bomb = jpegs::scanBomb({64, 64}, 1000);
    // The bomb is the ordinary picture with one scan present 1000 times, which makes 999 more than
    // before.
    ASSERT_EQ(jpegs::scans(bomb), scans + 999);

    const struct
    {
        QByteArray jpeg;
        int maxScans;
        Outcome outcome;
    } cases[] = {
        {ordinary, scans, Outcome::Decoded},
        {ordinary, scans - 1, Outcome::TooManyScans},
        {bomb, 100, Outcome::TooManyScans},
        // Each scan read again is against the rules of progression, and is read past.
        {bomb, 2000, Outcome::Patched},
    };
    for (const auto &[jpeg, maxScans, outcome] : cases) {
        // The bound itself is allowed: a picture with exactly maxScans scans decodes, and one scan
        // more is refused.
        JpegDecoder decoder({.maxPixels = LIMITS.maxPixels, .maxScans = maxScans});
        EXPECT_EQ(decoder.decodeScaled(jpeg, {}).outcome, outcome) << maxScans;
    }
}

TEST(JpegDecoder, RefusesAnImageOverThePixelBoundBeforeDecodingIt)
{
    const QByteArray jpeg = jpegs::encode(jpegs::ramps({100, 50}), Kind::Progressive);
    // 100 by 50 is 5000 pixels, which just fits the first decoder and is one too many for the
    // second.
    JpegDecoder fits({.maxPixels = 5000, .maxScans = 100});
    JpegDecoder over({.maxPixels = 4999, .maxScans = 100});

    EXPECT_EQ(fits.size(jpeg), QSize(100, 50));
    EXPECT_EQ(over.size(jpeg), std::nullopt);
    EXPECT_EQ(over.decodeScaled(jpeg, {10, 5}).outcome, Outcome::TooLarge);
    // There is no memory behind this target, so the refusal has to come before a row is written.
    EXPECT_EQ(over.decodeInto(jpeg, {nullptr, 0, {0, 0, 100, 50}}), Outcome::TooLarge);
}

TEST(JpegDecoder, ReportsDamagedAndCutShortDataAndGoesOnDecoding)
{
    const QByteArray jpeg = jpegs::encode(jpegs::ramps({200, 100}), Kind::Baseline);
    QByteArray scrambled = jpeg;
    // Changes every seventh byte of the second half, leaving the headers and the two bytes of the
    // end marker intact, so the damage lies in the picture data.
    for (qsizetype at = jpeg.size() / 2; at < jpeg.size() - 2; at += 7) {
        scrambled[at] = static_cast<char>(scrambled[at] ^ 0x5a);
    }
    // Data that breaks off or goes wrong within the picture still yields an image and counts as
    // Patched. With too little to start a picture from, it is Damaged.
    const struct
    {
        QByteArray data;
        Outcome outcome;
    } cases[] = {
        {jpeg.first(jpeg.size() / 2), Outcome::Patched},
        {scrambled, Outcome::Patched},
        {jpeg.first(100), Outcome::Damaged},
        {{}, Outcome::Damaged},
        {"not a picture at all", Outcome::Damaged},
        {jpegs::encode(jpegs::ramps({200, 100}), Kind::Progressive).first(jpeg.size() / 3), Outcome::Patched},
    };
    JpegDecoder decoder(LIMITS);
    for (const auto &[data, outcome] : cases) {
        EXPECT_EQ(decoder.decodeScaled(data, {}).outcome, outcome) << data.size();
        // The same decoder has to read a sound picture after each bad one, so no error may leave
        // anything behind in it.
        EXPECT_EQ(decoder.decodeScaled(jpeg, {}).outcome, Outcome::Decoded);
    }
}
