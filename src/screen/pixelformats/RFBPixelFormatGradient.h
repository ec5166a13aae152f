#pragma once

#include "screen/pixelformats/RFBPixelFormat.h"

/// Tight's gradient filter: the wire holds, in the wrapped format, each pixel's difference from what its left
/// and upper neighbours predict.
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
};
