#include "screen/encoding/EncodingTight.h"

#include "platform/ByteReader.h"
#include "screen/pixelformats/ColourMapFormats.h"
#include "screen/pixelformats/Pixels.h"
#include "screen/pixelformats/RFBPixelFormatGradient.h"
#include "screen/rfb/MessageBudget.h"
#include "screen/rfb/RFBReaderListener.h"

#include <algorithm>
#include <stdexcept>

namespace {

/// Shorter pixel data are sent uncompressed.
constexpr qint64 MIN_ZLIB_COMPRESSED = 12;
/// Inflated pixel data are converted and drawn in bands of rows of about this many bytes, at least a row,
/// so that no buffer grows with the rectangle and a band takes a few milliseconds: some 45 rows of a
/// full-HD frame.
constexpr qint64 INFLATED_BAND_BYTES = 256 * 1024;

constexpr int SUB_ENC_STREAM_BITS = 3;
constexpr int SUB_ENC_FILTER = 4;
constexpr int SUB_ENC_FILL = 8;
constexpr int SUB_ENC_JPEG = 9;

constexpr int FILTER_COPY = 0;
constexpr int FILTER_PALETTE = 1;
constexpr int FILTER_GRADIENT = 2;

/// A progressive image of the usual encoders has up to a dozen scans, and a server's Tight JPEG has one. Each
/// scan costs a pass over the image, so a few bytes repeated could otherwise cost thousands.
constexpr int MAX_JPEG_SCANS = 64;
/// Measured: the gradient filter costs about three times what copying a pixel does.
constexpr qint64 GRADIENT_PASSES = 3;

/// Reads a compact length, and then hands that many bytes to `readData`. The length has seven bits a byte,
/// lowest first, while the top bit says that more follow; a third byte counts whole. Each byte is a step,
/// because the message may end right after a short length.
ReaderStep lengthAndData(const char *lengthName, const char *dataName,
                         const std::function<ReaderStep(ByteReader &)> &readData, qint64 lowBits = 0,
                         int shift = 0)
{
    constexpr int THIRD_BYTE_SHIFT = 14;
    return {lengthName, 1, [=](ByteReader &input) {
                const qint64 byte = input.u8();
                if (byte < 0x80 || shift == THIRD_BYTE_SHIFT) {
                    return ReaderStep{dataName, lowBits | byte << shift, readData};
                }
                return lengthAndData(lengthName, dataName, readData, lowBits | (byte & 0x7F) << shift,
                                     shift + 7);
            }};
}

} // namespace

ReaderStep EncodingTight::getReader(const QRect &rectangle)
{
    // Charged as it is drawn, so that the reader's slices fall between the bands of a large rectangle.
    m_inside = rectangle.isEmpty() ? QRect() : rectangle & budget().frame();
    m_rectangle = rectangle;
    m_filter.reset();
    m_gradient = false;
    return {"readTightHeader", 1, std::bind_front(&EncodingTight::readTightHeader, this)};
}

TightStatus EncodingTight::status() const
{
    TightStatus status;
    for (size_t i = 0; i < status.size(); ++i) {
        if (const std::optional<Inflater> &inflater = m_inflaters[i]) {
            status[i] = inflater->lastDeflate();
        }
    }
    return status;
}

void EncodingTight::setStatus(const TightStatus &status)
{
    for (size_t i = 0; i < status.size(); ++i) {
        m_inflaters[i].emplace(status[i]);
    }
}

ReaderStep EncodingTight::readTightHeader(ByteReader &input)
{
    const int control = input.u8();
    for (size_t i = 0; i < m_inflaters.size(); ++i) {
        if ((control >> i & 1) != 0) {
            m_inflaters[i].reset();
        }
    }

    const int type = control >> 4;
    if (type == SUB_ENC_JPEG) {
        return lengthAndData("readTightJpeg", "readTightJpegData",
                             std::bind_front(&EncodingTight::readTightJpegData, this));
    }
    if (type == SUB_ENC_FILL) {
        return {"readTightFill", colourFormat().getPixelDataSize(), [this](ByteReader &data) {
                    const QRgb colour = colourFormat().readPixel(data);
                    return inBands("readTightFill", m_inside, [this, colour](const QRect &band) {
                        listener().onUpdateFillRectangle(band, colour);
                    });
                }};
    }
    m_stream = type & SUB_ENC_STREAM_BITS;
    if ((type & SUB_ENC_FILTER) != 0) {
        return {"readTightExplicitFilter", 1, std::bind_front(&EncodingTight::readTightExplicitFilter, this)};
    }
    return uncompressTightData();
}

ReaderStep EncodingTight::readTightExplicitFilter(ByteReader &input)
{
    const int filter = input.u8();
    switch (filter) {
    case FILTER_COPY:
        return uncompressTightData();
    case FILTER_PALETTE:
        return {"readTightPalette", 1, std::bind_front(&EncodingTight::readTightPalette, this)};
    case FILTER_GRADIENT:
        m_filter = std::make_unique<RFBPixelFormatGradient>(colourFormat());
        m_gradient = true;
        return uncompressTightData();
    default:
        throw std::runtime_error("Incorrect Tight filter id : " + std::to_string(filter));
    }
}

ReaderStep EncodingTight::readTightPalette(ByteReader &input)
{
    const int count = input.u8() + 1;
    return {"readTightPaletteColors", count * colourFormat().getPixelDataSize(),
            [this, count](ByteReader &data) {
                QList<QRgb> colours(count);
                for (QRgb &colour : colours) {
                    colour = colourFormat().readPixel(data);
                }
                if (count == 2) {
                    m_filter = std::make_unique<RFBPixelFormat1bpp>(colours);
                } else {
                    m_filter = std::make_unique<RFBPixelFormat8bpp>(colours);
                }
                return uncompressTightData();
            }};
}

ReaderStep EncodingTight::uncompressTightData()
{
    const qint64 size = dataFormat().getPixelsDataSize(m_rectangle.size());
    if (size < MIN_ZLIB_COMPRESSED) {
        return ReaderStep::last("readTightData", size, std::bind_front(&EncodingTight::readTightData, this));
    }
    // The stream could only stay in step by inflating the part outside the frame too, which no server sends
    // and which would cost what the frame cannot show; a stream that has missed it is lost for good.
    if (m_inside != m_rectangle) {
        throw std::runtime_error("The rectangle reaches outside the frame");
    }
    return lengthAndData("readTightZlibLen", "readTightZlibData",
                         std::bind_front(&EncodingTight::readTightZlibData, this));
}

EncodingTight::EncodingTight(const Context &context)
    : Encoding(context)
    , m_jpeg([this] { wake(); })
{
}

ReaderStep EncodingTight::readTightZlibData(ByteReader &input)
{
    std::optional<Inflater> &inflater = m_inflaters[m_stream];
    if (!inflater) {
        inflater.emplace();
    }
    // Kept, as the bands are inflated in steps of their own, after the queue has let go of the message.
    m_deflated = input.bytes(input.remaining()).toByteArray();
    inflater->begin(m_deflated);
    return inflateBand(m_rectangle.top());
}

/// Each band is a step, so that a large rectangle is drawn over several turns of the event loop.
ReaderStep EncodingTight::inflateBand(int top)
{
    return {"readTightZlibData", 0, [this, top](ByteReader &) {
                Inflater &inflater = *m_inflaters[m_stream];
                const RFBPixelFormat &format = dataFormat();
                const qint64 rowSize = format.getPixelsDataSize({m_rectangle.width(), 1});
                const int rows = static_cast<int>(
                    std::clamp<qint64>(INFLATED_BAND_BYTES / rowSize, 1, m_rectangle.bottom() + 1 - top));
                const QRect band(m_rectangle.left(), top, m_rectangle.width(), rows);
                budget().spend((m_gradient ? GRADIENT_PASSES : 1) * pixels::area(band.size()));
                m_band.resize(format.getPixelsDataSize(band.size()));
                inflater.inflateTo(m_band);
                ByteReader pixels(m_band);
                listener().onUpdateRectangle(band, format.readPixels(band.size(), pixels));
                if (band.bottom() < m_rectangle.bottom()) {
                    return inflateBand(band.bottom() + 1);
                }
                inflater.end();
                m_deflated.clear();
                return ReaderStep();
            }};
}

void EncodingTight::readTightData(ByteReader &input) const
{
    budget().spend(pixels::area(m_inside.size()));
    drawInside(m_rectangle, m_inside, dataFormat(), input);
}

/// Decodes on a worker thread while the reader waits, so that the image lands in wire order and the window
/// stays live. A bad image draws nothing.
ReaderStep EncodingTight::readTightJpegData(ByteReader &input)
{
    const QByteArrayView data = input.bytes(input.remaining());
    // The image's own header must not decide how much is allocated: an image larger than its rectangle or
    // the frame, or one that would not be seen, is not decoded.
    const JpegDecoder::Limits limits{pixels::area(budget().frame().size()), MAX_JPEG_SCANS};
    const std::optional<QSize> size = m_inside.isEmpty() ? std::nullopt : JpegDecoder(limits).size(data);
    if (!size || size->isEmpty() || size->width() > m_rectangle.width()
        || size->height() > m_rectangle.height()) {
        return {};
    }
    m_jpeg.start(data.toByteArray(), m_inside.size().boundedTo(*size), limits);
    return {"drawTightJpeg", 0,
            [this](ByteReader &) {
                m_jpegImage = m_jpeg.take();
                const QPoint origin = m_rectangle.topLeft();
                // A band of the image's rows, shown in place: a JPEG may fill the largest frame.
                const auto drawBand = [this, origin](const QRect &band) {
                    const QImage rows(m_jpegImage.constScanLine(band.top() - origin.y()), m_jpegImage.width(),
                                      band.height(), m_jpegImage.bytesPerLine(), m_jpegImage.format());
                    listener().onUpdateRectangleBitmapData(band.topLeft(), rows);
                };
                const ReaderStep letGo = ReaderStep::last(
                    "drawTightJpeg", 0, [this](ByteReader &) { pixels::letGo(m_jpegImage, m_disposal); });
                const QRect area = m_jpegImage.isNull() ? QRect() : QRect(origin, m_jpegImage.size());
                return inBands("drawTightJpeg", area, drawBand, letGo);
            },
            [this] { return m_jpeg.isDone(); }};
}

const RFBPixelFormat &EncodingTight::colourFormat() const
{
    // Tight leaves out the unused fourth byte.
    return pixelFormat().record().bitsPerPixel == 32 ? m_packedFormat : pixelFormat();
}

const RFBPixelFormat &EncodingTight::dataFormat() const
{
    return m_filter ? *m_filter : colourFormat();
}
