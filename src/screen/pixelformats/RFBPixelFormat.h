#pragma once

#include <QImage>
#include <QList>

class ByteReader;

/// Turns the pixels of one wire format into 32-bit pixels. A format whose wire pixel has a fourth byte gives
/// images of `QImage::Format_ARGB32`, and every other format opaque images of `QImage::Format_RGB32`.
/// Failures are thrown as `std::runtime_error`.
class RFBPixelFormat
{
public:
    /// The protocol's description of one wire pixel.
    struct Record
    {
        int bitsPerPixel = 0;
        int depth = 24;
        bool bigEndian = true;
        bool trueColour = true;
        uint maxRed = 255;
        uint maxGreen = 255;
        uint maxBlue = 255;
        int shiftRed = 16;
        int shiftGreen = 8;
        int shiftBlue = 0;
    };

    virtual ~RFBPixelFormat() = default;

    const Record &record() const { return m_record; }

    /// The bytes of one wire pixel.
    qint64 getPixelDataSize() const;
    /// The bytes of a rectangle's wire pixels. Each row starts on a new byte.
    qint64 getPixelsDataSize(QSize size) const;

    QRgb readPixel(ByteReader &input) const;
    /// Gives a null image for an empty size.
    virtual QImage readPixels(QSize size, ByteReader &input) const;
    /// Takes the wire pixels of a rectangle of `size`, but converts only those of its top-left `corner`.
    QImage readCorner(QSize size, QSize corner, ByteReader &input) const;
    /// As `readPixels`, but a channel of fewer than eight bits keeps its low bits clear.
    virtual QImage readPixelsNoRounding(QSize size, ByteReader &input) const;

    /// Replaces the colour map's entries from number `first` on. Fails for a format without a colour map.
    virtual void updatePalette(int first, const QList<QRgb> &colours);

    /// Converts `width` wire pixels, all of which the caller has made sure are there.
    virtual void convertRow(const uchar *wire, QRgb *pixels, int width) const = 0;

protected:
    explicit RFBPixelFormat(const Record &record);

private:
    Q_DISABLE_COPY_MOVE(RFBPixelFormat)

    Record m_record;
};
