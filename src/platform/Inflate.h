#pragma once

#include <QByteArray>

#include <optional>

namespace compression {

/// Unpacks one whole zlib stream. Gives nothing when it is damaged, cut short or unpacks beyond the limit.
std::optional<QByteArray> inflate(QByteArrayView packed, qsizetype limit);

} // namespace compression
