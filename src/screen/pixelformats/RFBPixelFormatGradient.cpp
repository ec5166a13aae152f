#include "screen/pixelformats/RFBPixelFormatGradient.h"

#include "screen/pixelformats/Pixels.h"

#include <algorithm>

RFBPixelFormatGradient::RFBPixelFormatGradient(const RFBPixelFormat &pixelFormat)
    : RFBPixelFormat(pixelFormat.record())
    , m_pixelFormat(pixelFormat)
{
}

QImage RFBPixelFormatGradient::readPixels(QSize size, ByteReader &input) const
{
    QImage image = m_pixelFormat.readPixelsNoRounding(size, input);
    addPredictions(image);
    widenChannels(image);
    return image;
}

void RFBPixelFormatGradient::convertRow(const uchar *wire, QRgb *pixels, int width) const
{
    m_pixelFormat.convertRow(wire, pixels, width);
}

void RFBPixelFormatGradient::addPredictions(QImage &image) const
{
    const QList<QRgb> blackRow(image.width());
    for (int y = 0; y < image.height(); ++y) {
        const QRgb *above = y > 0 ? pixels::row(image, y - 1) : blackRow.data();
        QRgb *row = pixels::row(image, y);
        QRgb left = 0;
        QRgb upLeft = 0;
        for (int x = 0; x < image.width(); ++x) {
            const auto rebuilt = [&](int (*channel)(QRgb), uint max) {
                const int prediction = channel(above[x]) - channel(upLeft) + channel(left);
                return channel(row[x]) + std::clamp(prediction, 0, pixels::topAligned(max, max));
            };
            // qRgb keeps the low byte of each sum, which is the wrap that the filter wants.
            row[x] = qRgb(rebuilt(qRed, record().maxRed), rebuilt(qGreen, record().maxGreen),
                          rebuilt(qBlue, record().maxBlue));
            left = row[x];
            upLeft = above[x];
        }
    }
}

void RFBPixelFormatGradient::widenChannels(QImage &image) const
{
    for (QRgb &pixel : pixels::all(image)) {
        pixel =
            qRgb(pixels::widen(qRed(pixel), record().maxRed), pixels::widen(qGreen(pixel), record().maxGreen),
                 pixels::widen(qBlue(pixel), record().maxBlue));
    }
}
