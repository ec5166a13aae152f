#pragma once

#include "screen/pixelformats/Pixels.h"
#include "screen/rfb/VNCConst.h"

#include <stdexcept>

/// Bounds the drawing that relayed messages may ask for. Sixteen bytes fill a whole frame, so without a bound
/// one small message could keep the window busy for an hour.
class DrawingBudget
{
public:
    void renew(qsizetype messages) { m_pixelsLeft = messages * PIXELS_PER_MESSAGE; }

    void spend(QSize size)
    {
        m_pixelsLeft -= pixels::area(size);
        if (m_pixelsLeft < 0) {
            throw std::runtime_error("The message draws too much");
        }
    }

private:
    /// The largest frame four times over, or a full-HD frame more than a hundred times.
    static constexpr qint64 PIXELS_PER_MESSAGE =
        qint64{4} * VNCConst::MAX_FRAME_SIDE * VNCConst::MAX_FRAME_SIDE;

    qint64 m_pixelsLeft = 0;
};
