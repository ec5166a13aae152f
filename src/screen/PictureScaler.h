#pragma once

#include <QImage>

#include <array>
#include <cstdint>
#include <vector>

/// Scales a picture of one size to another: where it shrinks, each pixel is the average of the area that it
/// covers, so that thin strokes of text stay; where it grows, each pixel blends its two nearest neighbours on
/// each axis. Every output pixel is worked out by itself, so that a part of the output comes out exactly as
/// it does in the whole, and parts scaled one by one meet without a seam.
class PictureScaler
{
public:
    /// The vectors that it works with: the widest that the processor has, or the narrowest, which every
    /// processor of the kind has, as a scaler on another processor would.
    enum class Vectors {
        Widest,
        Narrowest,
    };

    PictureScaler() = default;
    PictureScaler(QSize from, QSize to, Vectors vectors = Vectors::Widest);

    QSize from() const { return m_from; }
    QSize to() const { return m_to; }

    /// Writes the part `area` of the scaled `picture`, which has the size `from`, into `target` at `at`,
    /// opaque. Both images have 32 bits a pixel, and `target` is writable.
    void scale(const QImage &picture, const QRect &area, QImage &target, QPoint at) const;
    /// The same in an image of its own.
    QImage scaled(const QImage &picture, const QRect &area) const;

private:
    /// The input pixels that make one output pixel along an axis.
    struct Taps
    {
        int first = 0;
        int count = 0;
        /// Where their weights begin in `Axis::weights`.
        int weightsAt = 0;
    };

    struct Axis
    {
        std::vector<Taps> taps;
        /// Each output pixel's weights add up to `ONE`.
        std::vector<std::uint32_t> weights;
    };

    static Axis axis(int from, int to);
    /// `scale` with 256-bit vectors, for processors that have them.
    void scaleWide(const QImage &picture, const QRect &area, QImage &target, QPoint at) const;
    /// `scale` with vectors of `PIXELS` pixels.
    template <int PIXELS>
    void scaleWith(const QImage &picture, const QRect &area, QImage &target, QPoint at) const;
    /// Weighs the column sums of one output row along the row, where an output pixel takes more than four
    /// columns.
    void weighWideColumns(const char *sums, int firstColumn, int left, int right, QRgb *out) const;

    /// For each output column, where it takes no more than four input columns: their weights, each repeated
    /// over a pixel's four channels; empty where some column takes more.
    std::vector<std::array<std::uint16_t, 16>> m_columnWeights;

    Vectors m_vectors = Vectors::Widest;
    QSize m_from;
    QSize m_to;
    Axis m_x;
    Axis m_y;
};
