#pragma once

// The input of the chunk fuzzer, in which its seeds are written: the bytes that a server sends, or, after a
// leading byte REPEATED, a record that repeats one piece of them,
//
//     [u8 REPEATED][u16 BE start][u16 BE size][u24 BE times][the bytes]
//
// in which the `size` bytes from `start` on stand `times` times in their place. So a small input can reach
// the chunk reader's bounds, which are about tens of megabytes. The harness reads, splits and judges the
// bytes that the input stands for, never the record.

#include "platform/ByteReader.h"
#include "platform/ByteWriter.h"
#include "platform/rtmp/ChunkReader.h"

#include <algorithm>

namespace chunkfuzz {

/// Bytes that begin so are of little use as they are: this is a bare header on a chunk stream that has had
/// none, which fails a reader at once, and no version of the handshake.
constexpr char REPEATED = '\xff';

/// Past the chunk reader's bound on the messages under way, by room for their chunks' headers. More would
/// reach nothing that this does not, and would only slow each run.
constexpr qsizetype MAX_EXPANDED_SIZE = ChunkReader::MAX_UNFINISHED_BYTES + (1 << 20);

/// The bytes that the input stands for; the piece is repeated no further than MAX_EXPANDED_SIZE.
inline QByteArray expand(QByteArrayView input)
{
    if (!input.startsWith(REPEATED)) {
        return input.toByteArray();
    }
    ByteReader in(input.sliced(1));
    const qsizetype start = in.u16();
    const qsizetype size = in.u16();
    const qsizetype times = in.u24();
    const QByteArrayView bytes = in.rest();
    const QByteArrayView head = bytes.first(std::min(start, bytes.size()));
    const QByteArrayView piece = bytes.sliced(head.size()).first(std::min(size, bytes.size() - head.size()));
    const QByteArrayView tail = bytes.sliced(head.size() + piece.size());
    const qsizetype room = std::max<qsizetype>(MAX_EXPANDED_SIZE - head.size() - tail.size(), 0);
    const qsizetype count = piece.isEmpty() ? 0 : std::min(times, room / piece.size());

    QByteArray expanded;
    expanded.reserve(head.size() + count * piece.size() + tail.size());
    expanded.append(head);
    for (qsizetype repeat = 0; repeat < count; ++repeat) {
        expanded.append(piece);
    }
    return expanded.append(tail);
}

/// The input that stands for `head`, then `piece` `times` times, then `tail`; head and piece each of at most
/// 64 KB.
inline QByteArray repeated(const QByteArray &head, const QByteArray &piece, quint32 times,
                           const QByteArray &tail = {})
{
    return ByteWriter()
        .u8(quint8(REPEATED))
        .u16(head.size())
        .u16(piece.size())
        .u24(times)
        .bytes(head + piece + tail)
        .take();
}

} // namespace chunkfuzz
