#include "screen/PictureScaler.h"

#include "screen/pixelformats/Pixels.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <numeric>
#include <span>

namespace {

/// The weights' fixed point. A pixel's four channels are worked on at once, each in 16 bits, where 255 times
/// a whole weight still fits.
constexpr int WEIGHT_BITS = 8;
constexpr std::uint32_t ONE = 1U << WEIGHT_BITS;
// A pixel's channels then lie in one 64-bit number as its bytes do in the pixel.
static_assert(std::endian::native == std::endian::little);

/// Pixels that one vector holds where the processor has 256-bit vectors, and where it has only 128 bits.
constexpr int WIDE = 4;
constexpr int NARROW = 2;

/// The channels of `PIXELS` neighbouring pixels, each in 16 bits, in the order of their bytes, and the bytes
/// of those pixels. The compiler gives each operation on them as one instruction of the processor's vector
/// unit, wherever it has one that wide.
template <int PIXELS>
struct Lanes;

template <>
struct Lanes<NARROW>
{
    using Channels = std::uint16_t __attribute__((vector_size(16)));
    using Bytes = std::uint8_t __attribute__((vector_size(8)));
};

template <>
struct Lanes<WIDE>
{
    using Channels = std::uint16_t __attribute__((vector_size(32)));
    using Bytes = std::uint8_t __attribute__((vector_size(16)));
};

/// Two pixels' channels: the narrowest vector that every processor of the kind has.
using TwoPixels = Lanes<NARROW>::Channels;

/// Rounds, and keeps the low byte of, each of four 16-bit lanes.
constexpr std::uint64_t HALF_WEIGHT = 0x0080'0080'0080'0080;
constexpr std::uint64_t CHANNEL_MASK = 0x00FF'00FF'00FF'00FF;
/// A column's sum: its four channels, 16 bits each.
constexpr size_t SUM_BYTES = sizeof(std::uint64_t);

/// The pixel of the lowest byte of each lane.
QRgb gathered(std::uint64_t channels)
{
    return pixels::OPAQUE_ALPHA
           | static_cast<QRgb>((channels & 0xFF) | ((channels >> 8) & 0xFF00)
                               | ((channels >> 16) & 0xFF0000));
}

// The functions on vectors are always inlined, so that each is compiled for the vector unit of the function
// that calls it, and no vector wider than the processor's is ever passed by value.

/// Each byte in 16 bits, with a zero byte above it.
[[gnu::always_inline]] inline void widen(const Lanes<NARROW>::Bytes &bytes, Lanes<NARROW>::Channels &channels)
{
    const Lanes<NARROW>::Bytes zero{};
    const auto interleaved =
        __builtin_shufflevector(bytes, zero, 0, 8, 1, 9, 2, 10, 3, 11, 4, 12, 5, 13, 6, 14, 7, 15);
    std::memcpy(&channels, &interleaved, sizeof channels);
}

[[gnu::always_inline]] inline void widen(const Lanes<WIDE>::Bytes &bytes, Lanes<WIDE>::Channels &channels)
{
    const Lanes<WIDE>::Bytes zero{};
    const auto interleaved =
        __builtin_shufflevector(bytes, zero, 0, 16, 1, 17, 2, 18, 3, 19, 4, 20, 5, 21, 6, 22, 7, 23, 8, 24, 9,
                                25, 10, 26, 11, 27, 12, 28, 13, 29, 14, 30, 15, 31);
    // Not `std::bit_cast`, which would return a vector wider than the default processor's by value.
    std::memcpy(&channels, &interleaved, sizeof channels);
}

/// `PIXELS` pixels of each of the rows, weighed and added, and rounded.
template <int PIXELS>
[[gnu::always_inline]] inline void addColumns(char *sums, std::span<const QRgb *const> rows,
                                              const std::uint32_t *weights, int column, int pixels)
{
    using Channels = typename Lanes<PIXELS>::Channels;
    using Bytes = typename Lanes<PIXELS>::Bytes;
    Channels sum{};
    for (size_t k = 0; k < rows.size(); ++k) {
        Bytes bytes{};
        std::memcpy(&bytes, rows[k] + column, pixels * sizeof(QRgb));
        Channels channels;
        widen(bytes, channels);
        sum += channels * static_cast<std::uint16_t>(weights[k]);
    }
    sum = (sum + static_cast<std::uint16_t>(ONE / 2)) >> WEIGHT_BITS;
    std::memcpy(sums, &sum, sizeof sum);
}

/// Each of `columns` columns of the rows, weighed and added, `PIXELS` columns at a time. The sums are
/// rounded, so that the columns' weights can multiply them.
template <int PIXELS>
[[gnu::always_inline]] inline void addRows(char *sums, std::span<const QRgb *const> rows,
                                           const std::uint32_t *weights, int columns)
{
    int column = 0;
    for (; column + PIXELS <= columns; column += PIXELS, sums += PIXELS * SUM_BYTES) {
        addColumns<PIXELS>(sums, rows, weights, column, PIXELS);
    }
    if (column < columns) {
        // The rows' last pixels may be the image's last: no byte beyond them is read.
        addColumns<PIXELS>(sums, rows, weights, column, columns - column);
    }
}

/// The column sums of one output pixel weighed, in two pixels' lanes: the first two of its four columns, and
/// the other two (where it takes fewer, the others have no weight).
template <int PIXELS>
[[gnu::always_inline]] inline TwoPixels weighed(const char *sums, const std::uint16_t *weights)
{
    using Channels = typename Lanes<PIXELS>::Channels;
    std::array<TwoPixels, 2> parts;
    for (size_t i = 0; i < sizeof parts / sizeof(Channels); ++i) {
        Channels in;
        Channels weight;
        std::memcpy(&in, sums + i * sizeof in, sizeof in);
        std::memcpy(&weight, weights + i * sizeof weight / sizeof *weights, sizeof weight);
        const Channels product = in * weight;
        std::memcpy(reinterpret_cast<char *>(parts.data()) + i * sizeof product, &product, sizeof product);
    }
    return parts[0] + parts[1];
}

/// Two output pixels, opaque, from the weighed sums of each.
[[gnu::always_inline]] inline std::uint64_t rounded(const TwoPixels &first, const TwoPixels &second)
{
    using EightBytes = std::uint8_t __attribute__((vector_size(8)));
    const TwoPixels sums = __builtin_shufflevector(first, second, 0, 1, 2, 3, 8, 9, 10, 11)
                           + __builtin_shufflevector(first, second, 4, 5, 6, 7, 12, 13, 14, 15);
    const TwoPixels channels = (sums + static_cast<std::uint16_t>(ONE / 2)) >> WEIGHT_BITS;
    std::uint64_t pixels = 0;
    const EightBytes bytes = __builtin_convertvector(channels, EightBytes);
    std::memcpy(&pixels, &bytes, sizeof pixels);
    return pixels | (std::uint64_t{pixels::OPAQUE_ALPHA} << 32 | pixels::OPAQUE_ALPHA);
}

bool hasWideVectors()
{
#ifdef __x86_64__
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
#else
    return false;
#endif
}

} // namespace

PictureScaler::PictureScaler(QSize from, QSize to, Vectors vectors)
    : m_vectors(vectors)
    , m_from(from)
    , m_to(to)
    , m_x(axis(from.width(), to.width()))
    , m_y(axis(from.height(), to.height()))
{
    const bool narrow = std::ranges::all_of(m_x.taps, [](const Taps &taps) { return taps.count <= 4; });
    if (!narrow) {
        return;
    }
    m_columnWeights.resize(m_x.taps.size());
    for (size_t x = 0; x < m_x.taps.size(); ++x) {
        const Taps &taps = m_x.taps[x];
        for (int k = 0; k < taps.count; ++k) {
            std::fill_n(m_columnWeights[x].begin() + 4 * k, 4,
                        static_cast<std::uint16_t>(m_x.weights[taps.weightsAt + k]));
        }
    }
}

PictureScaler::Axis PictureScaler::axis(int from, int to)
{
    Axis result;
    result.taps.reserve(to);
    const double scale = static_cast<double>(from) / to;
    std::vector<double> shares;
    for (int i = 0; i < to; ++i) {
        int first = 0;
        shares.clear();
        if (to < from) {
            const double begin = i * scale;
            const double end = (i + 1) * scale;
            first = static_cast<int>(begin);
            const int last = std::min(from - 1, static_cast<int>(std::ceil(end)) - 1);
            for (int j = first; j <= last; ++j) {
                shares.push_back((std::min(end, j + 1.0) - std::max(begin, static_cast<double>(j))) / scale);
            }
        } else {
            const double centre = (i + 0.5) * scale - 0.5;
            first = std::clamp(static_cast<int>(std::floor(centre)), 0, from - 1);
            const double next = std::clamp(centre - first, 0.0, 1.0);
            shares = first + 1 < from ? std::vector{1 - next, next} : std::vector{1.0};
        }
        const auto weightsAt = static_cast<int>(result.weights.size());
        for (const double share : shares) {
            result.weights.push_back(static_cast<std::uint32_t>(std::lround(share * ONE)));
        }
        // Rounding may leave the sum a little off, which the largest weight takes up.
        const auto own = result.weights.begin() + weightsAt;
        const std::uint32_t sum = std::accumulate(own, result.weights.end(), 0U);
        *std::max_element(own, result.weights.end()) += ONE - sum;
        result.taps.push_back({first, static_cast<int>(shares.size()), weightsAt});
    }
    return result;
}

template <int PIXELS>
[[gnu::always_inline]] inline void PictureScaler::scaleWith(const QImage &picture, const QRect &area,
                                                            QImage &target, QPoint at) const
{
    const Taps &left = m_x.taps[area.left()];
    const Taps &right = m_x.taps[area.right()];
    const int firstColumn = left.first;
    const int columns = right.first + right.count - firstColumn;
    // For one output row: each input column, weighted over the rows, and room for the four columns that an
    // output pixel reads past the last, with no weight.
    std::vector<std::uint64_t> columnSums(static_cast<size_t>(columns + PIXELS - 1) / PIXELS * PIXELS + 4);
    std::vector<const QRgb *> rows;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const Taps &taps = m_y.taps[y];
        rows.clear();
        for (int k = 0; k < taps.count; ++k) {
            rows.push_back(pixels::row(picture, taps.first + k) + firstColumn);
        }
        addRows<PIXELS>(reinterpret_cast<char *>(columnSums.data()), rows,
                        m_y.weights.data() + taps.weightsAt, columns);
        const auto *sums = reinterpret_cast<const char *>(columnSums.data());
        QRgb *out = pixels::row(target, at.y() + y - area.top()) + at.x();
        if (m_columnWeights.empty()) {
            weighWideColumns(sums, firstColumn, area.left(), area.right(), out);
            continue;
        }
        // Inlined too, so that it is compiled for the same vector unit.
        const auto weighedAt = [&](int x) __attribute__((always_inline))
        {
            return weighed<PIXELS>(sums + SUM_BYTES * (m_x.taps[x].first - firstColumn),
                                   m_columnWeights[x].data());
        };
        int x = area.left();
        for (; x < area.right(); x += 2, out += 2) {
            const std::uint64_t two = rounded(weighedAt(x), weighedAt(x + 1));
            std::memcpy(out, &two, sizeof two);
        }
        if (x == area.right()) {
            const TwoPixels last = weighedAt(x);
            *out = static_cast<QRgb>(rounded(last, last));
        }
    }
}

void PictureScaler::scale(const QImage &picture, const QRect &area, QImage &target, QPoint at) const
{
    if (m_vectors == Vectors::Widest && hasWideVectors()) {
        scaleWide(picture, area, target, at);
    } else {
        scaleWith<NARROW>(picture, area, target, at);
    }
}

#ifdef __x86_64__
[[gnu::target("avx2")]]
#endif
void PictureScaler::scaleWide(const QImage &picture, const QRect &area, QImage &target, QPoint at) const
{
    scaleWith<WIDE>(picture, area, target, at);
}

void PictureScaler::weighWideColumns(const char *sums, int firstColumn, int left, int right, QRgb *out) const
{
    for (int x = left; x <= right; ++x) {
        const Taps &taps = m_x.taps[x];
        const char *in = sums + SUM_BYTES * (taps.first - firstColumn);
        const std::uint32_t *weights = m_x.weights.data() + taps.weightsAt;
        std::uint64_t sum = 0;
        for (int k = 0; k < taps.count; ++k) {
            std::uint64_t channels = 0;
            std::memcpy(&channels, in + SUM_BYTES * k, SUM_BYTES);
            sum += channels * weights[k];
        }
        *out++ = gathered(((sum + HALF_WEIGHT) >> WEIGHT_BITS) & CHANNEL_MASK);
    }
}

QImage PictureScaler::scaled(const QImage &picture, const QRect &area) const
{
    QImage out = pixels::make(area.size(), QImage::Format_RGB32);
    scale(picture, area, out, QPoint());
    return out;
}
