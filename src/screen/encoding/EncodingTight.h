#pragma once

#include "platform/device/Disposal.h"
#include "screen/encoding/Encoding.h"
#include "screen/encoding/Inflater.h"
#include "screen/encoding/JpegJob.h"
#include "screen/encoding/TightStatus.h"
#include "screen/pixelformats/TrueColourFormats.h"

/// A fill colour, a JPEG image, or pixels that may be filtered and are compressed with one of four zlib
/// streams.
class EncodingTight final : public Encoding
{
public:
    explicit EncodingTight(const Context &context);

    ReaderStep getReader(const QRect &rectangle) override;

    TightStatus status() const;
    /// Replaces all four streams by ones that continue from `status`.
    void setStatus(const TightStatus &status);

private:
    ReaderStep readTightHeader(ByteReader &input);
    ReaderStep readTightExplicitFilter(ByteReader &input);
    ReaderStep readTightPalette(ByteReader &input);
    ReaderStep uncompressTightData();
    ReaderStep readTightZlibData(ByteReader &input);
    ReaderStep inflateBand(int top);
    void readTightData(ByteReader &input) const;
    ReaderStep readTightJpegData(ByteReader &input);

    /// The format of fill colours, palette colours and unfiltered pixels.
    const RFBPixelFormat &colourFormat() const;
    const RFBPixelFormat &dataFormat() const;

    /// An empty slot is a fresh stream.
    std::array<std::optional<Inflater>, std::tuple_size_v<TightStatus>> m_inflaters;
    RFBPixelFormat24bpp m_packedFormat;

    QRect m_rectangle;
    /// The part of the rectangle in the frame. Pixels outside it are read past.
    QRect m_inside;
    size_t m_stream = 0;
    /// Null while the rectangle has no filter.
    std::unique_ptr<RFBPixelFormat> m_filter;
    bool m_gradient = false;
    /// The rectangle's compressed bytes, while its bands are inflated.
    QByteArray m_deflated;
    /// The inflated bytes of one band of rows, kept from band to band.
    QByteArray m_band;
    JpegJob m_jpeg;
    /// The decoded image while it is drawn.
    QImage m_jpegImage;
    Disposal m_disposal;
};
