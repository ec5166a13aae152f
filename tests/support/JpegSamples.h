#pragma once

#include <QByteArray>
#include <QImage>

namespace jpegs {

/// A picture of soft colour ramps, which a JPEG keeps close to.
QImage ramps(QSize size);

enum class Kind { Baseline, Progressive };
QByteArray encode(const QImage &image, Kind kind);

/// The progressive JPEG of `ramps(size)` with its last scan read `times` times over: each costs a pass over
/// the whole image, for the few bytes of the scan.
QByteArray scanBomb(QSize size, int times);

/// The number of scans in a JPEG.
int scans(const QByteArray &jpeg);

} // namespace jpegs
