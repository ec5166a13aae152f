/*
 * Turns wire pixels of 16, 24 and 32 bits into QRgb, a row at a time. The 16-bit formats fill two
 * lookup tables when constructed, so that a pixel costs two lookups and an OR, while the wider
 * ones only put bytes in order. The little-endian classes just pass another record to the same
 * code.
 */
#include "screen/pixelformats/TrueColourFormats.h"

#include "screen/pixelformats/Pixels.h"

#include <QtEndian>

namespace {

// Cuts each channel out by its shift and maximum, then aligns and widens it. With red at shift 11
// and a maximum of 31, the value 0xF800 gives red 31.
QRgb widenedColour(uint value, const RFBPixelFormat::Record &record)
{
    const auto channel = [value](int shift, uint max) {
        return pixels::widen(pixels::topAligned((value >> shift) & max, max), max);
    };
    return qRgb(channel(record.shiftRed, record.maxRed), channel(record.shiftGreen, record.maxGreen),
                channel(record.shiftBlue, record.maxBlue));
}

} // namespace

RFBPixelFormat16bpp::RFBPixelFormat16bpp()
    : RFBPixelFormat16bpp({.bitsPerPixel = 16,
                           .depth = 16,
                           .maxRed = 31,
                           .maxGreen = 31,
                           .maxBlue = 63,
                           .shiftRed = 11,
                           .shiftGreen = 6})
{
}

RFBPixelFormat16bpp::RFBPixelFormat16bpp(const Record &record)
    : RFBPixelFormat(record)
{
    // Widening only copies bits, so each byte of a pixel can be widened by itself.
    for (uint byte = 0; byte < m_firstByte.size(); ++byte) {
        // The index goes where its byte stands in the 16-bit value: in big-endian order a first
        // byte of 0xF8 counts as 0xF800. Green lies across both bytes, so each table holds a part
        // of it.
        m_firstByte[byte] = widenedColour(record.bigEndian ? byte << 8 : byte, record);
        m_secondByte[byte] = widenedColour(record.bigEndian ? byte : byte << 8, record);
    }
}

QImage RFBPixelFormat16bpp::readPixelsNoRounding(QSize size, ByteReader &input) const
{
    const auto bitsOf = [](uint max) { return pixels::topAligned(max, max); };
    // Ones stand only for bits that the wire carried, so the AND below clears the copies that
    // widening added. qRgb sets the mask's alpha to 0xFF, which leaves the pixels' alpha as it is.
    const QRgb receivedBits =
        qRgb(bitsOf(record().maxRed), bitsOf(record().maxGreen), bitsOf(record().maxBlue));
    QImage image = readPixels(size, input);
    for (QRgb &pixel : pixels::all(image)) {
        pixel &= receivedBits;
    }
    return image;
}

void RFBPixelFormat16bpp::convertRow(const uchar *wire, QRgb *pixels, int width) const
{
    for (int x = 0; x < width; ++x, wire += 2) {
        // OR joins the two parts of green. Both entries come from qRgb with alpha 0xFF, so the
        // pixel is opaque.
        pixels[x] = m_firstByte[wire[0]] | m_secondByte[wire[1]];
    }
}

RFBPixelFormat16bppLittleEndian::RFBPixelFormat16bppLittleEndian()
    : RFBPixelFormat16bpp({.bitsPerPixel = 16,
                           .depth = 15,
                           .bigEndian = false,
                           .maxRed = 31,
                           .maxGreen = 31,
                           .maxBlue = 31,
                           .shiftRed = 10,
                           .shiftGreen = 5})
{
}

RFBPixelFormat24bpp::RFBPixelFormat24bpp()
    : RFBPixelFormat({.bitsPerPixel = 24})
{
}

void RFBPixelFormat24bpp::convertRow(const uchar *wire, QRgb *pixels, int width) const
{
    for (int x = 0; x < width; ++x, wire += 3) {
        pixels[x] = qRgb(wire[0], wire[1], wire[2]);
    }
}

RFBPixelFormat32bpp::RFBPixelFormat32bpp()
    : RFBPixelFormat32bpp({.bitsPerPixel = 32})
{
}

RFBPixelFormat32bpp::RFBPixelFormat32bpp(const Record &record)
    : RFBPixelFormat(record)
{
}

void RFBPixelFormat32bpp::convertRow(const uchar *wire, QRgb *pixels, int width) const
{
    // QRgb holds alpha, red, green and blue from its high byte down, so the bytes 00 12 34 56 in
    // big-endian order give 0x00123456. X stays in alpha as sent.
    if (record().bigEndian) {
        qFromBigEndian<QRgb>(wire, width, pixels);
    } else {
        qFromLittleEndian<QRgb>(wire, width, pixels);
    }
}

RFBPixelFormat32bppLittleEndian::RFBPixelFormat32bppLittleEndian()
    : RFBPixelFormat32bpp({.bitsPerPixel = 32, .bigEndian = false})
{
}
