#pragma once

#include "screen/pixelformats/RFBPixelFormat.h"

/// Tight's gradient filter: the wire holds, in the wrapped format, each pixel's difference from what its left
/// and upper neighbours predict. One object reads one rectangle, which may come in bands of rows, top to
/// bottom: each band is predicted from the last row of the band before.
class RFBPixelFormatGradient final : public RFBPixelFormat
{
public:
    /// `pixelFormat` must outlive this object.
    explicit RFBPixelFormatGradient(const RFBPixelFormat &pixelFormat);

    QImage readPixels(QSize size, ByteReader &input) const override;

private:
    void convertRow(const uchar *wire, QRgb *pixels, int width) const override;
    void addPredictions(QImage &image) const;
    void widenChannels(QImage &image) const;

    const RFBPixelFormat &m_pixelFormat;
    /// The last row rebuilt, before widening; empty before the first band, whose row above is black.
    mutable QList<QRgb> m_above;
};
