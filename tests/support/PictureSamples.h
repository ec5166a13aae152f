#pragma once

#include <QByteArray>
#include <QImage>

/// Pictures as other people send them.
namespace samples {

/// A picture of soft colour ramps, which a JPEG keeps close to.
QImage ramps(QSize size);

QImage filled(QSize size, const QColor &colour, QImage::Format format = QImage::Format_RGB32);

/// The picture in a file format of Qt's, such as "png" or "gif".
QByteArray encoded(const QImage &image, const char *format);

enum class Kind { Baseline, Progressive };
QByteArray encode(const QImage &image, Kind kind);

/// The progressive JPEG of `ramps(size)` with its shortest scan read `times` times over: each costs a pass
/// over the whole image, for the few bytes of the scan.
QByteArray scanBomb(QSize size, int times);

/// The number of scans in a JPEG.
int scans(const QByteArray &jpeg);

} // namespace samples
