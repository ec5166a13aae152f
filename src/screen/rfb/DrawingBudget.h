#pragma once

#include "screen/pixelformats/Pixels.h"
#include "screen/rfb/VNCConst.h"

#include <QRect>

#include <stdexcept>

/// Bounds the work that relayed messages may ask for, by the frame that they draw on. Sixteen bytes would
/// otherwise fill the largest frame, and a byte each would ring the bell or move the pointer without end.
/// Work is counted in drawn pixels, and the steps of the reader are counted too.
class DrawingBudget
{
public:
    /// Rectangles are clipped to the frame, and the budget grows with it.
    void setFrame(QSize frame)
    {
        const qint64 growth = std::max<qint64>(pixels::area(frame) - m_largestArea, 0);
        m_pixelsLeft += FRAMES_PER_MESSAGE * growth;
        m_stepsLeft += growth / PIXELS_PER_STEP;
        m_largestArea = std::max(m_largestArea, pixels::area(frame));
        m_frame = QRect(QPoint(), frame);
    }
    QRect frame() const { return m_frame; }

    void renew(qsizetype messages)
    {
        m_largestArea = pixels::area(m_frame.size());
        m_pixelsLeft =
            messages * (FRAMES_PER_MESSAGE * m_largestArea + STEPS_OF_ANY_MESSAGE * PIXELS_PER_STEP);
        m_stepsLeft = messages * (STEPS_OF_ANY_MESSAGE + m_largestArea / PIXELS_PER_STEP);
    }

    /// Charges for the part of `rectangle` that lies in the frame, and gives that part: null when there is
    /// none.
    QRect admit(const QRect &rectangle)
    {
        const QRect inside = rectangle.isEmpty() ? QRect() : rectangle & m_frame;
        spend(pixels::area(inside.size()));
        return inside;
    }

    void spend(qint64 pixels)
    {
        m_pixelsLeft -= pixels;
        if (m_pixelsLeft < 0) {
            throw std::runtime_error("The message draws too much");
        }
    }

    /// Each step of the reader costs about what drawing this many pixels does. Steps show nothing by
    /// themselves, so a message may take only the steps that drawing one frame in them would cost, where it
    /// may draw several: a bell or a pointer's move costs more than a pixel of any picture, and a message
    /// of them alone would otherwise cost what the largest picture does.
    void spendStep()
    {
        spend(PIXELS_PER_STEP);
        if (--m_stepsLeft < 0) {
            throw std::runtime_error("The message takes too many steps");
        }
    }

private:
    /// A full image draws the frame once, and the sub-rectangles of some encodings may draw it again.
    static constexpr qint64 FRAMES_PER_MESSAGE = 4;
    /// Measured: a step costs about what drawing this many pixels does.
    static constexpr qint64 PIXELS_PER_STEP = 16;
    /// The steps of an update with a pointer's shape and position, which even the smallest frame needs.
    static constexpr qint64 STEPS_OF_ANY_MESSAGE = 64;

    QRect m_frame;
    qint64 m_largestArea = 0;
    qint64 m_pixelsLeft = 0;
    qint64 m_stepsLeft = 0;
};
