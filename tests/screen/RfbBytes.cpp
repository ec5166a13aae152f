/*
 * Composes protocol bytes from the inside out: payload helpers make the body of one encoding,
 * rectangle() sets a header before it, and update() joins finished rectangles behind their count.
 * QDataStream writes big-endian by default, which is the protocol's network order, so no byte
 * order is set. The functions share no state.
 */
#include "screen/RfbBytes.h"

#include "screen/rfb/VNCConst.h"

#include <QBuffer>
#include <QDataStream>
#include <QImageWriter>

#include <zlib.h>

namespace rfbbytes {

QByteArray hex(const char *digits)
{
    return QByteArray::fromHex(digits);
}

QByteArray rectangle(const QRect &area, qint32 encoding, const QByteArray &payload)
{
    QByteArray header;
    QDataStream(&header, QIODevice::WriteOnly) << quint16(area.x()) << quint16(area.y())
                                               << quint16(area.width()) << quint16(area.height()) << encoding;
    return header + payload;
}

QByteArray update(const QList<QByteArray> &rectangles)
{
    QByteArray header;
    // The first quint16 covers the message type 0 and one byte of padding. The count has 16 bits,
    // so 65535 rectangles are the most that one update can announce.
    QDataStream(&header, QIODevice::WriteOnly) << quint16(0) << quint16(rectangles.size());
    return header + rectangles.join();
}

QByteArray fill(const QRect &area, QRgb colour)
{
    return rectangle(
        area, VNCConst::ENCODING_TIGHT,
        hex("80").append(char(qRed(colour))).append(char(qGreen(colour))).append(char(qBlue(colour))));
}

QByteArray withLength(const QByteArray &data)
{
    QByteArray length;
    qsizetype rest = data.size();
    // Seven bits go out at a time, lowest first, and a set top bit says that another byte follows:
    // 300 becomes AC 02. A third byte carries eight bits, so lengths up to 4194303 fit.
    while (rest > 0x7F && length.size() < 2) {
        length.append(char(rest | 0x80));
        rest >>= 7;
    }
    return length.append(char(rest)) + data;
}

QByteArray wrapped(const QByteArray &message, int level)
{
    // qCompress puts four bytes of length before the zlib stream.
    return qCompress(message, level).sliced(4);
}

QByteArray deflated(const QByteArray &data)
{
    // A single deflate() call has to take everything, so there is spare room for data that does
    // not shrink.
    QByteArray output(data.size() + 1024, Qt::Uninitialized);
    z_stream stream{};
    deflateInit(&stream, Z_BEST_SPEED);
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = reinterpret_cast<Bytef *>(output.data());
    stream.avail_out = static_cast<uInt>(output.size());
    deflate(&stream, Z_SYNC_FLUSH);
    output.chop(stream.avail_out);
    deflateEnd(&stream);
    return withLength(output);
}

QByteArray jpeg(QSize size, QRgb colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QBuffer buffer;
    image.save(&buffer, "jpeg", 100);
    return withLength(buffer.data());
}

QByteArray progressiveJpeg(QSize size, QRgb colour, QSize claimed)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setProgressiveScanWrite(true);
    writer.write(image);
    QByteArray jpeg = buffer.data();
    const qsizetype frameHeader = jpeg.indexOf("\xFF\xC2");
    // ReadWrite patches the bytes in place, where WriteOnly would truncate the image. The height
    // lies five bytes past the start of the marker: two of marker, two of length and one of
    // precision.
    QDataStream out(&jpeg, QIODevice::ReadWrite);
    out.device()->seek(frameHeader + 5);
    out << quint16(claimed.height()) << quint16(claimed.width());
    return jpeg;
}

QList<QRgb> pixelsOf(const QImage &image)
{
    // Needs a format of 32 bits a pixel, whose lines QImage lays out without padding.
    const auto *first = reinterpret_cast<const QRgb *>(image.constBits());
    return {first, first + image.width() * image.height()};
}

} // namespace rfbbytes
