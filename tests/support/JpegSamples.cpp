/*
 * Makes JPEG files with Qt's image writer and takes them apart at their markers. One walk from
 * segment to segment finds the scans, both to count them and to locate the last, whose bytes are
 * then repeated in place. The walk expects a well-formed JPEG that begins with the two-byte start
 * marker.
 */
#include "support/JpegSamples.h"

#include <QBuffer>
#include <QImageWriter>

namespace {

constexpr uchar MARKER = 0xff;
constexpr uchar START_OF_SCAN = 0xda;
constexpr uchar END_OF_IMAGE = 0xd9;

uchar byteAt(const QByteArray &bytes, qsizetype at)
{
    return static_cast<uchar>(bytes.at(at));
}

/// Where the marker segment or scan that starts at `at` ends. A scan's coded bytes run to the next marker
/// that is neither a stuffed zero nor a restart.
qsizetype segmentEnd(const QByteArray &jpeg, qsizetype at)
{
    // The length is big-endian and counts its own two bytes but not the marker's: 00 10 means 16,
    // so the segment ends at `at` + 18.
    const qsizetype length = byteAt(jpeg, at + 2) << 8 | byteAt(jpeg, at + 3);
    qsizetype end = at + 2 + length;
    if (byteAt(jpeg, at + 1) != START_OF_SCAN) {
        return end;
    }
    // The mask f8 turns d0 to d7, the eight restarts, into d0 and no other byte. When no marker
    // follows, the search stops at the last byte.
    while (end + 1 < jpeg.size()
           && !(byteAt(jpeg, end) == MARKER && byteAt(jpeg, end + 1) != 0
                && (byteAt(jpeg, end + 1) & 0xf8) != 0xd0)) {
        ++end;
    }
    return end;
}

/// The start of each scan.
QList<qsizetype> scanStarts(const QByteArray &jpeg)
{
    QList<qsizetype> starts;
    // The start marker has no length, so the walk begins behind it, at 2.
    for (qsizetype at = 2; at + 3 < jpeg.size() && byteAt(jpeg, at + 1) != END_OF_IMAGE;
         at = segmentEnd(jpeg, at)) {
        if (byteAt(jpeg, at + 1) == START_OF_SCAN) {
            starts.append(at);
        }
    }
    return starts;
}

} // namespace

namespace jpegs {

QImage ramps(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            line[x] = qRgb(255 * x / size.width(), 255 * y / size.height(), 128);
        }
    }
    return image;
}

QByteArray encode(const QImage &image, Kind kind)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(90);
    writer.setProgressiveScanWrite(kind == Kind::Progressive);
    writer.write(image);
    return bytes;
}

QByteArray scanBomb(QSize size, int times)
{
    const QByteArray jpeg = encode(ramps(size), Kind::Progressive);
    const qsizetype last = scanStarts(jpeg).constLast();
    const qsizetype end = segmentEnd(jpeg, last);
    // The scan already there counts as the first, so 3 times adds two copies, and 1 leaves the
    // JPEG as it was.
    return jpeg.first(end) + jpeg.sliced(last, end - last).repeated(times - 1) + jpeg.sliced(end);
}

int scans(const QByteArray &jpeg)
{
    return static_cast<int>(scanStarts(jpeg).size());
}

} // namespace jpegs
