#include "platform/Inflate.h"

#include <QScopeGuard>

#include <zlib.h>

#include <algorithm>

namespace compression {

std::optional<QByteArray> inflate(QByteArrayView packed, qsizetype limit)
{
    constexpr qsizetype FIRST_OUTPUT_SIZE = 4096;

    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) {
        return std::nullopt;
    }
    const auto release = qScopeGuard([&] { inflateEnd(&stream); });
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(packed.data()));
    stream.avail_in = static_cast<uInt>(packed.size());

    QByteArray output;
    qsizetype produced = 0;
    int result = Z_OK;
    // One byte of room beyond the limit tells "just fits" from "too long".
    while (result == Z_OK && produced <= limit) {
        output.resize(std::min(limit + 1, std::max({FIRST_OUTPUT_SIZE, 2 * packed.size(), 2 * produced})));
        stream.next_out = reinterpret_cast<Bytef *>(output.data() + produced);
        stream.avail_out = static_cast<uInt>(output.size() - produced);
        result = ::inflate(&stream, Z_NO_FLUSH);
        produced = static_cast<qsizetype>(stream.total_out);
    }
    if (result != Z_STREAM_END || produced > limit) {
        return std::nullopt;
    }
    output.truncate(produced);
    return output;
}

} // namespace compression
