/*
 * Serves reads from a byte array held in memory.
 */
#include "platform/playback/ByteSource.h"

#include <algorithm>

MemorySource::MemorySource(QByteArray bytes)
    : m_bytes(std::move(bytes))
{
}

std::optional<qint64> MemorySource::read(qint64 offset, std::span<quint8> buffer)
{
    return copy(m_bytes, offset, buffer);
}

qint64 MemorySource::copy(QByteArrayView bytes, qint64 offset, std::span<quint8> buffer)
{
    if (offset < 0 || offset >= bytes.size()) {
        return 0;
    }
    // Ten bytes read from offset 8 into a buffer of four give 2; from offset 10 they give 0, the
    // end.
    const qint64 count = std::min<qint64>(bytes.size() - offset, std::ssize(buffer));
    std::copy_n(bytes.begin() + offset, count, buffer.begin());
    return count;
}
