#pragma once

#include <QImage>

namespace pictures {

/// A PNG, JPEG or GIF picture from the network. Anything else, and a picture of absurd size, gives a null
/// image.
QImage decode(const QByteArray &bytes);

} // namespace pictures
