#include "screen/encoding/Inflater.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <stdexcept>
#include <utility>

namespace {

/// The farthest that deflated data can refer back.
constexpr qsizetype INFLATE_WINDOW_SIZE = 32768;
constexpr qsizetype ZLIB_HEADER_SIZE = 2;
/// The most output beyond a rectangle's size that is let pass.
constexpr qsizetype MAX_SURPLUS_OUTPUT = 4096;

} // namespace

Inflater::Inflater(const std::optional<QByteArray> &lastDeflate)
    : m_stream(std::make_unique<z_stream>())
    , m_fresh(!lastDeflate)
{
    // Raw, because a continued stream has no header, and the checksum at a stream's end never comes.
    if (inflateInit2(m_stream.get(), -MAX_WBITS) != Z_OK) {
        throw std::bad_alloc();
    }
    if (lastDeflate) {
        const QByteArray history = lastDeflate->right(INFLATE_WINDOW_SIZE);
        inflateSetDictionary(m_stream.get(), reinterpret_cast<const Bytef *>(history.constData()),
                             static_cast<uInt>(history.size()));
    }
}

Inflater::~Inflater()
{
    inflateEnd(m_stream.get());
}

void Inflater::begin(QByteArrayView data)
{
    if (std::exchange(m_fresh, false)) {
        data = data.sliced(std::min(ZLIB_HEADER_SIZE, data.size()));
    }
    m_stream->next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.data()));
    m_stream->avail_in = static_cast<uInt>(data.size());
}

void Inflater::inflateTo(std::span<char> output)
{
    m_stream->next_out = reinterpret_cast<Bytef *>(output.data());
    m_stream->avail_out = static_cast<uInt>(output.size());
    const int result = output.empty() ? Z_OK : inflate(m_stream.get(), Z_SYNC_FLUSH);
    if (result != Z_OK && result != Z_STREAM_END && result != Z_BUF_ERROR) {
        throw std::runtime_error("The data do not inflate");
    }
    if (m_stream->avail_out > 0) {
        throw std::runtime_error("The data inflate to less than the rectangle holds");
    }
}

void Inflater::end()
{
    // Output beyond the rectangle's size is dropped, but only this much of it: the data might inflate
    // without end.
    std::array<char, MAX_SURPLUS_OUTPUT> surplus{};
    m_stream->next_out = reinterpret_cast<Bytef *>(surplus.data());
    m_stream->avail_out = static_cast<uInt>(surplus.size());
    const int result = inflate(m_stream.get(), Z_SYNC_FLUSH);
    if (result != Z_OK && result != Z_STREAM_END && result != Z_BUF_ERROR) {
        throw std::runtime_error("The data do not inflate");
    }
    if (m_stream->avail_out == 0) {
        throw std::runtime_error("The data inflate to more than the rectangle holds");
    }
    m_stream->next_in = nullptr;
    m_stream->avail_in = 0;
}

std::optional<QByteArray> Inflater::lastDeflate() const
{
    if (m_fresh) {
        return std::nullopt;
    }
    QByteArray history(INFLATE_WINDOW_SIZE, Qt::Uninitialized);
    uInt size = 0;
    inflateGetDictionary(m_stream.get(), reinterpret_cast<Bytef *>(history.data()), &size);
    history.truncate(size);
    return history;
}
