#include "screen/PictureScaler.h"

#include "screen/pixelformats/Pixels.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

/// The weights' fixed point: fine enough that a shrunk white stays white, coarse enough that a channel's
/// weighted sums fit 32 bits on both axes (see `BETWEEN_AXES`).
constexpr int WEIGHT_BITS = 14;
constexpr std::uint32_t ONE = 1U << WEIGHT_BITS;
/// The bits that a row's sums lose before the second axis: 255 x ONE becomes at most 65,280, which times the
/// second axis' weights stays below 2^32.
constexpr int BETWEEN_AXES = 6;
constexpr int OUTPUT_SHIFT = 2 * WEIGHT_BITS - BETWEEN_AXES;
constexpr int CHANNELS = 3;

std::uint32_t roundedShift(std::uint32_t value, int shift)
{
    return (value + (1U << (shift - 1))) >> shift;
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

QImage PictureScaler::scaled(const QImage &picture, const QRect &area) const
{
    QImage out = pixels::make(area.size(), QImage::Format_RGB32);
    const Taps &left = m_x.taps[area.left()];
    const Taps &right = m_x.taps[area.right()];
    const int firstColumn = left.first;
    const int columns = right.first + right.count - firstColumn;
    // For one output row: each input column's channels, weighted over the rows.
    std::vector<std::uint32_t> columnSums(static_cast<size_t>(columns) * CHANNELS);
    for (int y = area.top(); y <= area.bottom(); ++y) {
        std::ranges::fill(columnSums, 0U);
        const Taps &rows = m_y.taps[y];
        for (int k = 0; k < rows.count; ++k) {
            const std::uint32_t weight = m_y.weights[rows.weightsAt + k];
            const QRgb *in = pixels::row(picture, rows.first + k) + firstColumn;
            for (int column = 0; column < columns; ++column) {
                std::uint32_t *sums = &columnSums[static_cast<size_t>(column) * CHANNELS];
                sums[0] += qRed(in[column]) * weight;
                sums[1] += qGreen(in[column]) * weight;
                sums[2] += qBlue(in[column]) * weight;
            }
        }
        QRgb *outRow = pixels::row(out, y - area.top());
        for (int x = area.left(); x <= area.right(); ++x) {
            const Taps &taps = m_x.taps[x];
            std::uint32_t channels[CHANNELS] = {};
            for (int k = 0; k < taps.count; ++k) {
                const std::uint32_t weight = m_x.weights[taps.weightsAt + k];
                const std::uint32_t *sums =
                    &columnSums[static_cast<size_t>(taps.first + k - firstColumn) * CHANNELS];
                for (int c = 0; c < CHANNELS; ++c) {
                    channels[c] += roundedShift(sums[c], BETWEEN_AXES) * weight;
                }
            }
            outRow[x - area.left()] = qRgb(static_cast<int>(roundedShift(channels[0], OUTPUT_SHIFT)),
                                           static_cast<int>(roundedShift(channels[1], OUTPUT_SHIFT)),
                                           static_cast<int>(roundedShift(channels[2], OUTPUT_SHIFT)));
        }
    }
    return out;
}
