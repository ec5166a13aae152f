#include "platform/Inflate.h"

#include <zlib.h>

#include <algorithm>

namespace compression {

namespace {

/// The first piece of output, and the least that a piece grows by. Small, so that a reader that stops after a
/// few steps leaves the rest packed: a run of one byte unpacks at a third of the speed of pictures.
constexpr qsizetype FIRST_PIECE = 1024;

} // namespace

std::optional<QByteArray> inflate(QByteArrayView packed, qsizetype limit)
{
    Unpacker unpacker(packed, limit);
    while (unpacker.unpackTo(unpacker.output().size() + 1) == Unpacker::State::Unpacking) {
    }
    if (unpacker.state() != Unpacker::State::Ended) {
        return std::nullopt;
    }
    return std::move(unpacker).takeOutput();
}

Unpacker::Unpacker(QByteArrayView packed, qsizetype limit)
    : m_stream(std::make_unique<z_stream>())
    , m_limit(limit)
{
    if (inflateInit(m_stream.get()) != Z_OK) {
        m_stream.reset();
        m_state = State::Damaged;
        return;
    }
    m_stream->next_in = reinterpret_cast<Bytef *>(const_cast<char *>(packed.data()));
    m_stream->avail_in = static_cast<uInt>(packed.size());
}

Unpacker::~Unpacker()
{
    if (m_stream) {
        inflateEnd(m_stream.get());
    }
}

Unpacker::State Unpacker::unpackTo(qsizetype count)
{
    while (m_state == State::Unpacking && m_produced < count) {
        unpackPiece();
    }
    return m_state;
}

QByteArray Unpacker::takeOutput() &&
{
    m_output.truncate(m_produced);
    return std::move(m_output);
}

void Unpacker::dropFront(qsizetype count)
{
    m_output.remove(0, count);
    m_produced -= count;
}

void Unpacker::unpackPiece()
{
    // The room doubles with what has come out, so that a step that wants much of a short stream costs only
    // what the stream holds. One byte of room beyond the limit tells "just fits" from "too long".
    m_output.resize(std::min(m_limit + 1, std::max(FIRST_PIECE, 2 * m_produced)));
    m_stream->next_out = reinterpret_cast<Bytef *>(m_output.data() + m_produced);
    m_stream->avail_out = static_cast<uInt>(m_output.size() - m_produced);
    const int result = ::inflate(m_stream.get(), Z_NO_FLUSH);
    m_produced = m_output.size() - m_stream->avail_out;
    if (m_produced > m_limit) {
        m_state = State::TooLong;
    } else if (result == Z_STREAM_END) {
        m_state = State::Ended;
    } else if (result != Z_OK || m_stream->avail_out > 0) {
        // Room is left, so all that came has been unpacked and the stream has not ended.
        m_state = State::Damaged;
    }
}

} // namespace compression
