#pragma once

#include "screen/pixelformats/RFBPixelFormat.h"

#include <array>

/// A format whose wire pixels are numbers into a colour map. A number that was never given a colour is black.
class RFBPixelFormatColourMap : public RFBPixelFormat
{
public:
    void updatePalette(int first, const QList<QRgb> &colours) final;

protected:
    RFBPixelFormatColourMap(int bitsPerPixel, const QList<QRgb> &colours);

    QRgb colour(uchar number) const { return m_palette[number]; }

private:
    std::array<QRgb, 256> m_palette{};
};

/// One bit a pixel, the most significant bit leftmost.
class RFBPixelFormat1bpp final : public RFBPixelFormatColourMap
{
public:
    explicit RFBPixelFormat1bpp(const QList<QRgb> &colours = {});

private:
    void convertRow(const uchar *wire, QRgb *pixels, int width) const override;
};

/// One byte a pixel.
class RFBPixelFormat8bpp final : public RFBPixelFormatColourMap
{
public:
    explicit RFBPixelFormat8bpp(const QList<QRgb> &colours = {});

private:
    void convertRow(const uchar *wire, QRgb *pixels, int width) const override;
};
