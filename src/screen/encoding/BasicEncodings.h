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
    void readSubRectangles(const QRect &inside, QRgb background, quint32 count, ByteReader &input) const;
};

/// The rectangle's size is the frame's new size.
class EncodingDesktopSize final : public Encoding
{
public:
    using Encoding::Encoding;

    ReaderStep getReader(const QRect &rectangle) override;
};
