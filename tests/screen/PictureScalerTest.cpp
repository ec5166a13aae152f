/*
 * Holds PictureScaler to properties instead of stored images: a part equals the same cut from the
 * whole, narrow vectors give what the default ones give, and a plain colour stays unchanged.
 * noise() and the random parts use fixed seeds, so a failure can be repeated. The last test checks
 * that shrinking does not lose a thin line.
 */
#include "screen/PictureScaler.h"

#include "screen/pixelformats/Pixels.h"

#include <gtest/gtest.h>

#include <random>

namespace {

struct Scaling
{
    QSize from;
    QSize to;
    PictureScaler::Vectors vectors = PictureScaler::Vectors::Widest;
};

QImage noise(QSize size)
{
    QImage picture = pixels::make(size, QImage::Format_RGB32);
    std::mt19937 random(7);
    for (QRgb &pixel : pixels::all(picture)) {
        // Format_RGB32 wants 0xFF in its top byte, which random bits would not give.
        pixel = random() | pixels::OPAQUE_ALPHA;
    }
    return picture;
}

class PictureScaling : public testing::TestWithParam<Scaling>
{
};

// Odd widths and rows of fewer than four pixels take the vector unit's ends; a part at the right edge reads
// the image's last pixel.
// The narrowest vectors come out as the widest do.
INSTANTIATE_TEST_SUITE_P(Sizes, PictureScaling,
                         testing::Values(Scaling{{1920, 1080}, {814, 458}}, Scaling{{333, 211}, {101, 77}},
                                         Scaling{{7, 5}, {3, 2}}, Scaling{{50, 40}, {123, 97}},
                                         Scaling{{8192, 3}, {5, 1}},
                                         Scaling{{1920, 1080}, {814, 458}, PictureScaler::Vectors::Narrowest},
                                         Scaling{{7, 5}, {3, 2}, PictureScaler::Vectors::Narrowest}));

TEST_P(PictureScaling, AnyPartComesOutAsItDoesInTheWhole)
{
    const auto [from, to, vectors] = GetParam();
    const QImage picture = noise(from);
    const PictureScaler scaler(from, to, vectors);
    const QImage whole = scaler.scaled(picture, QRect(QPoint(), to));
    EXPECT_EQ(whole, PictureScaler(from, to).scaled(picture, QRect(QPoint(), to)));
    std::mt19937 random(11);
    for (int i = 0; i < 20; ++i) {
        const int left = static_cast<int>(random() % to.width());
        const int top = static_cast<int>(random() % to.height());
        // At least one pixel and at most what is left, so a part is never empty or outside the
        // picture: with a width of 3 and a left of 2, only 1 remains.
        const QRect part(left, top, 1 + static_cast<int>(random() % (to.width() - left)),
                         1 + static_cast<int>(random() % (to.height() - top)));
        EXPECT_EQ(scaler.scaled(picture, part), whole.copy(part)) << part.x() << "," << part.y();
    }
}

TEST_P(PictureScaling, KeepsAColourAsItIs)
{
    const auto [from, to, vectors] = GetParam();
    QImage picture = pixels::make(from, QImage::Format_RGB32);
    // The three colour channels differ, so swapped channels would show up as well as rounding.
    picture.fill(0xFF12'80FE);
    const QImage scaled = PictureScaler(from, to, vectors).scaled(picture, QRect(QPoint(), to));
    for (const QRgb pixel : pixels::all(scaled)) {
        ASSERT_EQ(pixel, 0xFF12'80FEU);
    }
}

TEST(PictureScaler, KeepsAStrokeOfOnePixelWhereItShrinksThePictureToLessThanHalf)
{
    QImage page = pixels::make({1920, 8}, QImage::Format_RGB32);
    page.fill(Qt::white);
    for (int y = 0; y < page.height(); ++y) {
        // Column 1001 lands at 1001 x 814 / 1920 = 424.4, inside one output pixel. An even mean
        // over 2.36 input pixels would turn that pixel to about 147, below the limit of 170.
        page.setPixel(1001, y, 0xFF000000);
    }
    const QImage scaled = PictureScaler(page.size(), {814, 4}).scaled(page, QRect(0, 0, 814, 4));
    int darkest = 255;
    for (int x = 0; x < scaled.width(); ++x) {
        darkest = std::min(darkest, qGray(scaled.pixel(x, 2)));
    }
    // A whole output pixel covers some 2.4 input pixels, so a black one shows at least a third as dark.
    EXPECT_LT(darkest, 255 * 2 / 3);
}

} // namespace
