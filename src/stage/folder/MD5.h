#pragma once

#include <QString>

namespace MD5 {

/// The digest in lower-case hexadecimal. As on the file server, only the low byte of each character counts.
QString hash(const QString &text);

} // namespace MD5
