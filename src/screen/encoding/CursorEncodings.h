#pragma once

#include "screen/encoding/Encoding.h"

#include <QImage>

/// A new pointer shape: a picture and a mask of one bit a pixel. The rectangle's position is the hot spot.
class CursorShapeEncoding : public Encoding
{
public:
    using Encoding::Encoding;

protected:
    using ShapeReader = std::function<QImage(ByteReader &)>;

    /// The step that reports the image of `readShape`, or a transparent one for an empty rectangle.
    ReaderStep shapeStep(const char *name, const QRect &rectangle, qint64 bytesNeeded,
                         ShapeReader readShape) const;
};

/// A pointer in the screen's own pixels, tinted so that it cannot be taken for the attendee's.
class EncodingCursor final : public CursorShapeEncoding
{
public:
    using CursorShapeEncoding::CursorShapeEncoding;

    ReaderStep getReader(const QRect &rectangle) override;
};

/// A pointer of two colours.
class EncodingXCursor final : public CursorShapeEncoding
{
public:
    using CursorShapeEncoding::CursorShapeEncoding;

    ReaderStep getReader(const QRect &rectangle) override;
};

/// The rectangle's position is the pointer's.
class EncodingCursorPos final : public Encoding
{
public:
    using Encoding::Encoding;

    ReaderStep getReader(const QRect &rectangle) override;
};
