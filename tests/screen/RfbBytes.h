#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QRect>

/// Hand-made messages of the remote framebuffer protocol.
namespace rfbbytes {

/// Blanks between the digits are for the reader.
QByteArray hex(const char *digits);
QByteArray rectangle(const QRect &area, qint32 encoding, const QByteArray &payload = {});
QByteArray update(const QList<QByteArray> &rectangles);
/// A Tight rectangle of one colour, for a screen of 32 bits a pixel.
QByteArray fill(const QRect &area, QRgb colour);
/// `data` behind their length in Tight's compact form.
QByteArray withLength(const QByteArray &data);
/// `message` wrapped in zlib as the server wraps a large one. A higher level makes it smaller and slower.
QByteArray wrapped(const QByteArray &message, int level = 1);
/// The first data of a new zlib stream, which is flushed but not ended, behind their length.
QByteArray deflated(const QByteArray &data);
/// A JPEG image of one colour, behind its length.
QByteArray jpeg(QSize size, QRgb colour);
/// A progressive JPEG image of one colour whose header claims `claimed`, which a reader believes; not behind
/// its length.
QByteArray progressiveJpeg(QSize size, QRgb colour, QSize claimed);

QList<QRgb> pixelsOf(const QImage &image);

} // namespace rfbbytes
