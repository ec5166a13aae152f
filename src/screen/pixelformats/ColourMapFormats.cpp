/*
 * Turns wire pixels that are palette numbers into colours by looking them up in a table of 256
 * entries, which the constructor fills and `updatePalette` may change later. The row converters
 * differ only in how they take the number out of the wire bytes.
 */
#include "screen/pixelformats/ColourMapFormats.h"

#include "screen/pixelformats/Pixels.h"

RFBPixelFormatColourMap::RFBPixelFormatColourMap(int bitsPerPixel, const QList<QRgb> &colours)
    : RFBPixelFormat({.bitsPerPixel = bitsPerPixel, .trueColour = false})
{
    m_palette.fill(pixels::OPAQUE_ALPHA);
    updatePalette(0, colours);
}

void RFBPixelFormatColourMap::updatePalette(int first, const QList<QRgb> &colours)
{
    // The wire can name entries up to 65535, but no pixel can.
    for (qsizetype i = 0; i < colours.size() && first + i < std::ssize(m_palette); ++i) {
        m_palette[first + i] = colours[i] | pixels::OPAQUE_ALPHA;
    }
}

RFBPixelFormat1bpp::RFBPixelFormat1bpp(const QList<QRgb> &colours)
    : RFBPixelFormatColourMap(1, colours)
{
}

void RFBPixelFormat1bpp::convertRow(const uchar *wire, QRgb *pixels, int width) const
{
    for (int x = 0; x < width; ++x) {
        // Pixel 10, for instance, is in byte 1, shifted right by 7 - 2 = 5.
        pixels[x] = colour((wire[x / 8] >> (7 - x % 8)) & 1);
    }
}

RFBPixelFormat8bpp::RFBPixelFormat8bpp(const QList<QRgb> &colours)
    : RFBPixelFormatColourMap(8, colours)
{
}

void RFBPixelFormat8bpp::convertRow(const uchar *wire, QRgb *pixels, int width) const
{
    for (int x = 0; x < width; ++x) {
        // A byte is at most 255, so the lookup stays within the table without a check.
        pixels[x] = colour(wire[x]);
    }
}
