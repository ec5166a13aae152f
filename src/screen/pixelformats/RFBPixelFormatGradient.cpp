/*
 * Undoes Tight's gradient filter, where a wire pixel is the difference from a prediction made of
 * its left, upper and upper-left neighbours. Predictions are added in place, and the channels are
 * widened only afterwards. The last row is kept from call to call, so the bands of a rectangle
 * must be read from top to bottom by the same object.
 */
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
    // Read without rounding, as bits filled in at the bottom of a channel could carry into its
    // value when the predictions are added.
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
    const int width = image.width();
    // A new width starts from a row of zeros, while an equal width continues below the row kept
    // last.
    if (m_above.size() != width) {
        m_above = QList<QRgb>(width, 0);
    }
    // For a channel of five bits this is 31 << 3 = 248, the upper limit of a prediction.
    const int maxRed = pixels::topAligned(record().maxRed, record().maxRed);
    const int maxGreen = pixels::topAligned(record().maxGreen, record().maxGreen);
    const int maxBlue = pixels::topAligned(record().maxBlue, record().maxBlue);
    const QRgb *above = m_above.constData();
    for (int y = 0; y < image.height(); ++y) {
        QRgb *row = pixels::row(image, y);
        // The channels of the left and upper-left neighbours, unpacked once for the whole row.
        int leftRed = 0, leftGreen = 0, leftBlue = 0;
        int upLeftRed = 0, upLeftGreen = 0, upLeftBlue = 0;
        for (int x = 0; x < width; ++x) {
            const int upRed = qRed(above[x]), upGreen = qGreen(above[x]), upBlue = qBlue(above[x]);
            const QRgb difference = row[x];
            // The low byte of each sum is the wrap that the filter wants.
            leftRed = (qRed(difference) + std::clamp(upRed - upLeftRed + leftRed, 0, maxRed)) & 0xFF;
            // For instance, 200 above, 100 at the upper left and 180 at the left predict 280,
            // clamped to 255; a difference of 10 then gives 265, which wraps to 9.
            leftGreen =
                (qGreen(difference) + std::clamp(upGreen - upLeftGreen + leftGreen, 0, maxGreen)) & 0xFF;
            leftBlue = (qBlue(difference) + std::clamp(upBlue - upLeftBlue + leftBlue, 0, maxBlue)) & 0xFF;
            row[x] = qRgb(leftRed, leftGreen, leftBlue);
            upLeftRed = upRed, upLeftGreen = upGreen, upLeftBlue = upBlue;
        }
        above = row;
    }
    if (image.height() > 0) {
        // Copied before `widenChannels` changes the image, because the next band must predict from
        // unwidened values.
        std::copy_n(above, width, m_above.data());
    }
}

void RFBPixelFormatGradient::widenChannels(QImage &image) const
{
    for (QRgb &pixel : pixels::all(image)) {
        // With five bits, 128 becomes 128 | 128 >> 5 = 132.
        pixel =
            qRgb(pixels::widen(qRed(pixel), record().maxRed), pixels::widen(qGreen(pixel), record().maxGreen),
                 pixels::widen(qBlue(pixel), record().maxBlue));
    }
}
