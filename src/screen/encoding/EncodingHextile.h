#pragma once

#include "screen/encoding/Encoding.h"

#include <QRgb>

/// Tiles of 16 x 16 pixels, each either raw or a background under small rectangles.
class EncodingHextile final : public Encoding
{
public:
    using Encoding::Encoding;

    ReaderStep getReader(const QRect &rectangle) override;

private:
    ReaderStep startTile(QPoint position);
    ReaderStep nextTile();
    ReaderStep readTileHeader(ByteReader &input);
    ReaderStep continueTile();
    ReaderStep colourStep(const char *name, QRgb &colour);
    ReaderStep readSubRectNumber(ByteReader &input);
    void readSubRect(ByteReader &input, bool coloured);
    /// Whether the tile's mask still has `part` to be read, which then counts as done.
    bool takePart(quint8 part);

    /// Lies in the frame.
    QRect m_rectangle;
    QRect m_tile;
    quint8 m_mask = 0;
    /// Both colours carry over from tile to tile within a rectangle.
    QRgb m_colorBackground = 0;
    QRgb m_colorForeground = 0;
};
