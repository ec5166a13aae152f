#pragma once

#include "screen/encoding/Encoding.h"

#include <QRgb>

/// Plain wire pixels, row by row.
class EncodingRaw final : public Encoding
{
public:
    using Encoding::Encoding;

    ReaderStep getReader(const QRect &rectangle) override;

private:
    ReaderStep band(const QRect &rectangle, const QRect &inside, int top) const;
};

/// A copy of another area of the frame.
class EncodingCopyRect final : public Encoding
{
public:
    using Encoding::Encoding;

    ReaderStep getReader(const QRect &rectangle) override;
};

/// A background colour under rectangles of one colour each.
class EncodingRRE final : public Encoding
{
public:
    using Encoding::Encoding;

    ReaderStep getReader(const QRect &rectangle) override;

private:
    /// Each sub-rectangle has x, y, width and height, 16 bits each, behind its pixel.
    static constexpr qint64 SUB_RECTANGLE_HEADER = 8;
    /// A sub-rectangle of up to this many pixels is drawn in the step that reads it, a larger one in bands,
    /// so that a step of 256 small ones draws no more than a band of a large one.
    static constexpr qint64 SMALL_SUB_RECTANGLE = 32 * 32;

    /// The sub-rectangles of one rectangle, which are relative to `origin`, its top-left corner, and drawn
    /// only in `inside`, the part of it that lies in the frame.
    struct SubRectangles
    {
        QPoint origin;
        QRect inside;
        quint32 count = 0;
    };

    ReaderStep readSubRectangles(const SubRectangles &all, quint32 left) const;
    ReaderStep drawSubRectangles(const SubRectangles &all, quint32 left, ByteReader &input) const;
    qint64 subRectangleSize() const;
    std::function<void(const QRect &)> fillWith(QRgb colour) const;
};

/// The rectangle's size is the frame's new size.
class EncodingDesktopSize final : public Encoding
{
public:
    using Encoding::Encoding;

    ReaderStep getReader(const QRect &rectangle) override;
};
