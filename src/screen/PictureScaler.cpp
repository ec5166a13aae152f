#include "screen/PictureScaler.h"

#include "screen/pixelformats/Pixels.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <numeric>

namespace {

/// The weights' fixed point. A pixel's four channels are worked on at once, each in 16 bits, where 255 times
/// a whole weight still fits.
constexpr int WEIGHT_BITS = 8;
constexpr std::uint32_t ONE = 1U << WEIGHT_BITS;

/// The channels of two neighbouring pixels, each in 16 bits, in the order of their bytes. The compiler gives
/// each operation on them as one instruction of the processor's vector unit, wherever it has one.
using TwoPixels = std::uint16_t __attribute__((vector_size(16)));
using FourPixelsBytes = std::uint8_t __attribute__((vector_size(16)));
// A pixel's channels then lie in one 64-bit number as its bytes do in the pixel.
static_assert(std::endian::native == std::endian::little);

/// Rounds, and keeps the low byte of, each of four 16-bit lanes.
constexpr std::uint64_t HALF_WEIGHT = 0x0080'0080'0080'0080;
constexpr std::uint64_t CHANNEL_MASK = 0x00FF'00FF'00FF'00FF;

/// The pixel of the lowest byte of each lane.
QRgb gathered(std::uint64_t channels)
{
    return pixels::OPAQUE_ALPHA
           | static_cast<QRgb>((channels & 0xFF) | ((channels >> 8) & 0xFF00)
                               | ((channels >> 16) & 0xFF0000));
}

/// Where a row's weighted pixels go: the first row starts the sums, the last one rounds them.
enum class Turn {
    First,
    Middle,
    Last,
    Only,
};

template <Turn turn>
void add(TwoPixels &sums, TwoPixels pixels, std::uint16_t weight)
{
    const TwoPixels weighted = pixels * weight;
    if constexpr (turn == Turn::First) {
        sums = weighted;
    } else if constexpr (turn == Turn::Middle) {
        sums += weighted;
    } else {
        const TwoPixels before = turn == Turn::Last ? sums : TwoPixels{};
        sums = (before + weighted + static_cast<std::uint16_t>(ONE / 2)) >> WEIGHT_BITS;
    }
}

/// Adds a row of `columns` pixels into the sums, two columns each.
template <Turn turn>
void addRow(TwoPixels *sums, const QRgb *row, int columns, std::uint16_t weight)
{
    const FourPixelsBytes zero{};
    int column = 0;
    for (; column + 4 <= columns; column += 4, sums += 2) {
        FourPixelsBytes bytes;
        std::memcpy(&bytes, row + column, sizeof bytes);
        // Each byte with a zero byte above it.
        const auto low = std::bit_cast<TwoPixels>(
            __builtin_shufflevector(bytes, zero, 0, 16, 1, 17, 2, 18, 3, 19, 4, 20, 5, 21, 6, 22, 7, 23));
        const auto high = std::bit_cast<TwoPixels>(__builtin_shufflevector(
            bytes, zero, 8, 24, 9, 25, 10, 26, 11, 27, 12, 28, 13, 29, 14, 30, 15, 31));
        add<turn>(sums[0], low, weight);
        add<turn>(sums[1], high, weight);
    }
    for (; column < columns; column += 2, ++sums) {
        // The row's last pixels may be the image's last: no byte beyond them is read.
        std::array<QRgb, 2> pair{row[column], column + 1 < columns ? row[column + 1] : 0};
        const auto bytes = std::bit_cast<std::array<std::uint8_t, 8>>(pair);
        TwoPixels pixels{};
        for (size_t i = 0; i < bytes.size(); ++i) {
            pixels[i] = bytes[i];
        }
        add<turn>(*sums, pixels, weight);
    }
}

} // namespace

PictureScaler::PictureScaler(QSize from, QSize to)
    : m_from(from)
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

void PictureScaler::scale(const QImage &picture, const QRect &area, QImage &target, QPoint at) const
{
    const Taps &left = m_x.taps[area.left()];
    const Taps &right = m_x.taps[area.right()];
    const int firstColumn = left.first;
    const int columns = right.first + right.count - firstColumn;
    // For one output row: each input column, weighted over the rows, two at a time, and room for the four
    // columns that an output pixel reads past the last, with no weight.
    std::vector<TwoPixels> columnSums(static_cast<size_t>(columns + 1) / 2 + 2);
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const Taps &rows = m_y.taps[y];
        for (int k = 0; k < rows.count; ++k) {
            const QRgb *in = pixels::row(picture, rows.first + k) + firstColumn;
            const auto weight = static_cast<std::uint16_t>(m_y.weights[rows.weightsAt + k]);
            // The sums are rounded as the last row comes in, so that the columns' weights can multiply them.
            if (rows.count == 1) {
                addRow<Turn::Only>(columnSums.data(), in, columns, weight);
            } else if (k + 1 == rows.count) {
                addRow<Turn::Last>(columnSums.data(), in, columns, weight);
            } else if (k == 0) {
                addRow<Turn::First>(columnSums.data(), in, columns, weight);
            } else {
                addRow<Turn::Middle>(columnSums.data(), in, columns, weight);
            }
        }
        weighColumns(reinterpret_cast<const char *>(columnSums.data()), firstColumn, area.left(),
                     area.right(), pixels::row(target, at.y() + y - area.top()) + at.x());
    }
}

void PictureScaler::weighColumns(const char *sums, int firstColumn, int left, int right, QRgb *out) const
{
    constexpr size_t SUM_BYTES = sizeof(std::uint64_t);
    if (m_columnWeights.empty()) {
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
        return;
    }
    // Four columns in two vectors, the ones past a pixel's own with no weight.
    for (int x = left; x <= right; ++x) {
        const char *in = sums + SUM_BYTES * (m_x.taps[x].first - firstColumn);
        TwoPixels near;
        TwoPixels far;
        TwoPixels nearWeights;
        TwoPixels farWeights;
        std::memcpy(&near, in, sizeof near);
        std::memcpy(&far, in + sizeof near, sizeof far);
        std::memcpy(&nearWeights, m_columnWeights[x].data(), sizeof nearWeights);
        std::memcpy(&farWeights, m_columnWeights[x].data() + 8, sizeof farWeights);
        const TwoPixels both = near * nearWeights + far * farWeights;
        const TwoPixels sum = both + __builtin_shufflevector(both, both, 4, 5, 6, 7, 0, 1, 2, 3);
        const TwoPixels rounded = (sum + static_cast<std::uint16_t>(ONE / 2)) >> WEIGHT_BITS;
        std::uint64_t channels = 0;
        std::memcpy(&channels, &rounded, sizeof channels);
        *out++ = gathered(channels);
    }
}

QImage PictureScaler::scaled(const QImage &picture, const QRect &area) const
{
    QImage out = pixels::make(area.size(), QImage::Format_RGB32);
    scale(picture, area, out, QPoint());
    return out;
}
