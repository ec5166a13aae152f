/*
 * Checks the decoders that turn pixel bytes from the wire into QRgb values. A table runs each
 * format over a few bytes, compares the colours and then counts the input that is left, so a
 * decoder that takes too much or too little fails even when its colours are right. The gradient
 * format wraps another format and adds each decoded value to a prediction from the neighbouring
 * pixels. A second test gives a decoder too few bytes.
 */
#include "platform/ByteReader.h"
#include "screen/RfbBytes.h"
#include "screen/pixelformats/ColourMapFormats.h"
#include "screen/pixelformats/RFBPixelFormatGradient.h"
#include "screen/pixelformats/TrueColourFormats.h"

#include <gmock/gmock.h>

using namespace rfbbytes;

namespace {

TEST(PixelFormats, ConvertExactlyTheirBytes)
{
    const RFBPixelFormat1bpp mono({0x111111, 0x222222});
    RFBPixelFormat8bpp mapped({0x010101, 0x020202});
    mapped.updatePalette(1, {0x030303});
    // The second colour falls at 256, past what an 8-bit index can reach.
    mapped.updatePalette(255, {0x040404, 0x050505});
    const RFBPixelFormat16bppLittleEndian little16;
    const RFBPixelFormat16bpp big16;
    const RFBPixelFormat24bpp packed;
    const RFBPixelFormat32bppLittleEndian little32;
    const RFBPixelFormat32bpp big32;
    const RFBPixelFormatGradient gradient24(packed);
    const RFBPixelFormatGradient gradient16(little16);
    constexpr QRgb OFF = 0xFF111111;
    constexpr QRgb ON = 0xFF222222;

    const struct
    {
        const char *what;
        const RFBPixelFormat &format;
        QSize size;
        const char *wire;
        QList<QRgb> expected;
    } cases[] = {
        {"rows of bits are padded",
         mono,
         {9, 2},
         "81ff 0200",
         {ON, OFF, OFF, OFF, OFF, OFF, OFF, ON, ON, OFF, OFF, OFF, OFF, OFF, OFF, ON, OFF, OFF}},
        {"a later map replaces single entries",
         mapped,
         {4, 1},
         "00 01 02 ff",
         {0xFF010101, 0xFF030303, 0xFF000000, 0xFF040404}},
        {"5-5-5", little16, {3, 1}, "ff7f 1f00 9042", {0xFFFFFFFF, 0xFF0000FF, 0xFF84A584}},
        {"bit 15 carries no colour", little16, {2, 1}, "ffff 0080", {0xFFFFFFFF, 0xFF000000}},
        {"5-5-6", big16, {3, 1}, "f800 07c0 0020", {0xFFFF0000, 0xFF00FF00, 0xFF000082}},
        {"24 bits", packed, {1, 1}, "102030", {0xFF102030}},
        {"32 bits, low byte first", little32, {1, 1}, "01020304", {0x04030201}},
        {"32 bits, high byte first", big32, {1, 1}, "01020304", {0x01020304}},
        // The last red is predicted as 290 and the last green as -100; the last blue wraps.
        {"gradient",
         gradient24,
         {2, 2},
         "0a6401 8c9c01 8c9c01 0507ff",
         {0xFF0A6401, 0xFF960002, 0xFF960002, 0xFF040702}},
        {"gradient widens all channels alike",
         gradient16,
         {3, 1},
         "ff7f 0000 0100",
         {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFF00}},
        {"gradient of width 0", gradient24, {0, 5}, "", {}},
    };
    for (const auto &[what, format, size, wire, expected] : cases) {
        // Exactly these four extra bytes must be left over. A 9-pixel row of bits therefore has to
        // take two whole bytes, although seven bits of the second carry no pixel.
        const QByteArray bytes = hex(wire) + "next";
        ByteReader input(bytes);
        EXPECT_EQ(pixelsOf(format.readPixels(size, input)), expected) << what;
        EXPECT_EQ(input.remaining(), 4) << what;
    }
}

TEST(PixelFormats, NeverReadPastTheirInput)
{
    const QByteArray bytes(5, 0);
    ByteReader input(bytes);
    // Two pixels of 24 bits need 6 bytes and only 5 are there.
    EXPECT_THROW(RFBPixelFormat24bpp().readPixels({2, 1}, input), std::runtime_error);
}

} // namespace
