#pragma once

#include "screen/pixelformats/RFBPixelFormat.h"

#include <array>

/// Two bytes a pixel, high byte first: five bits of red, five of green and six of blue.
class RFBPixelFormat16bpp : public RFBPixelFormat
{
public:
    RFBPixelFormat16bpp();

    QImage readPixelsNoRounding(QSize size, ByteReader &input) const override;

protected:
    explicit RFBPixelFormat16bpp(const Record &record);

private:
    void convertRow(const uchar *wire, QRgb *pixels, int width) const override;

    /// What each of a wire pixel's two bytes adds to its colour.
    std::array<QRgb, 256> m_firstByte{};
    std::array<QRgb, 256> m_secondByte{};
};

/// Two bytes a pixel, low byte first: five bits a channel. The top bit carries no colour.
class RFBPixelFormat16bppLittleEndian final : public RFBPixelFormat16bpp
{
public:
    RFBPixelFormat16bppLittleEndian();
};

/// The bytes red, green, blue.
class RFBPixelFormat24bpp final : public RFBPixelFormat
{
public:
    RFBPixelFormat24bpp();

private:
    void convertRow(const uchar *wire, QRgb *pixels, int width) const override;
};

/// The bytes X, red, green, blue. X stands as alpha: the screen ignores it, a cursor may use it.
class RFBPixelFormat32bpp : public RFBPixelFormat
{
public:
    RFBPixelFormat32bpp();

protected:
    explicit RFBPixelFormat32bpp(const Record &record);

private:
    void convertRow(const uchar *wire, QRgb *pixels, int width) const override;
};

/// The bytes blue, green, red, X.
class RFBPixelFormat32bppLittleEndian final : public RFBPixelFormat32bpp
{
public:
    RFBPixelFormat32bppLittleEndian();
};
