#include "screen/PictureScaler.h"

#include "screen/pixelformats/Pixels.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

/// The weights' fixed point. A pixel's three channels are worked on at once, each in 16 bits of one 64-bit
/// number, where 255 times a whole weight still fits.
constexpr int WEIGHT_BITS = 8;
constexpr std::uint32_t ONE = 1U << WEIGHT_BITS;
constexpr std::uint64_t CHANNEL_MASK = 0x0000'00FF'00FF'00FF;
constexpr std::uint64_t HALF_WEIGHT = 0x0000'0080'0080'0080;

/// Blue, green and red, each in 16 bits.
std::uint64_t spread(QRgb pixel)
{
    return (pixel & 0xFFU) | (std::uint64_t{pixel & 0xFF00U} << 8) | (std::uint64_t{pixel & 0xFF0000U} << 16);
}

/// Divides each channel's weighted sum by a whole weight, rounding.
std::uint64_t weighed(std::uint64_t sums)
{
    return ((sums + HALF_WEIGHT) >> WEIGHT_BITS) & CHANNEL_MASK;
}

QRgb gathered(std::uint64_t channels)
{
    return pixels::OPAQUE_ALPHA
           | static_cast<QRgb>((channels & 0xFF) | ((channels >> 8) & 0xFF00)
                               | ((channels >> 16) & 0xFF0000));
}

} // namespace

PictureScaler::PictureScaler(QSize from, QSize to)
    : m_from(from)
    , m_to(to)
    , m_x(axis(from.width(), to.width()))
    , m_y(axis(from.height(), to.height()))
{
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
    // For one output row: each input column, weighted over the rows.
    std::vector<std::uint64_t> columnSums(static_cast<size_t>(columns));
    for (int y = area.top(); y <= area.bottom(); ++y) {
        std::ranges::fill(columnSums, 0);
        const Taps &rows = m_y.taps[y];
        for (int k = 0; k < rows.count; ++k) {
            const std::uint64_t weight = m_y.weights[rows.weightsAt + k];
            const QRgb *in = pixels::row(picture, rows.first + k) + firstColumn;
            for (int column = 0; column < columns; ++column) {
                columnSums[column] += spread(in[column]) * weight;
            }
        }
        for (std::uint64_t &sums : columnSums) {
            sums = weighed(sums);
        }
        QRgb *outRow = pixels::row(target, at.y() + y - area.top()) + at.x();
        for (int x = area.left(); x <= area.right(); ++x) {
            const Taps &taps = m_x.taps[x];
            std::uint64_t sums = 0;
            for (int k = 0; k < taps.count; ++k) {
                sums += columnSums[taps.first + k - firstColumn] * m_x.weights[taps.weightsAt + k];
            }
            outRow[x - area.left()] = gathered(weighed(sums));
        }
    }
}

QImage PictureScaler::scaled(const QImage &picture, const QRect &area) const
{
    QImage out = pixels::make(area.size(), QImage::Format_RGB32);
    scale(picture, area, out, QPoint());
    return out;
}
