#pragma once

#include <QtGlobal>

namespace chunk {

/// The chunk size of each direction until a message changes it.
constexpr quint32 INITIAL_SIZE = 128;
/// In a header's time field, this says that the time follows the header in 32 bits.
constexpr quint32 EXTENDED_TIME = 0xffffff;

/// The top two bits of a chunk say how much of the last header on its chunk stream it repeats.
enum class Format : quint8 { Full, SameStream, TimeOnly, Bare };

} // namespace chunk
