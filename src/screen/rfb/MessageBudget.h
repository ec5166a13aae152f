#pragma once

#include "screen/pixelformats/Pixels.h"

#include <QRect>

#include <stdexcept>

/// Bounds the work of one server message by what it can show: drawing its frame a few times, and a few pixels
/// for each of its own bytes. Each message starts afresh, whatever came before it in the same relayed
/// message or held back with it, so that no message can spend what others have left. Work is counted in
/// drawn pixels, and the steps of the reader are counted too.
class MessageBudget
{
public:
    explicit MessageBudget(QSize frame) { m_frame = QRect(QPoint(), frame); }

    /// Rectangles are clipped to the frame.
    QRect frame() const { return m_frame; }

    /// A new message begins.
    void startMessage()
    {
        m_largestArea = pixels::area(m_frame.size());
        m_pixelsLeft = FRAMES_PER_MESSAGE * m_largestArea + STEPS_OF_ANY_MESSAGE * PIXELS_PER_STEP;
    }

    /// The message has brought `bytes` more of its own.
    void earn(qint64 bytes) { m_pixelsLeft += PIXELS_PER_BYTE * bytes; }

    /// A larger frame than the message has had lets it draw more, once it has paid for making the frame: that
    /// costs what drawing it does. Changing to and fro makes no more room, and only the frames that the
    /// listener really makes again are charged again (`spend`).
    void resize(QSize frame)
    {
        const qint64 area = pixels::area(frame);
        if (area > m_largestArea) {
            m_pixelsLeft += FRAMES_PER_MESSAGE * (area - m_largestArea);
            m_largestArea = area;
            spend(area);
        }
        m_frame = QRect(QPoint(), frame);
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
        m_spent += pixels;
        if (m_pixelsLeft < 0) {
            throw std::runtime_error("The message draws too much");
        }
    }

    /// Each step of the reader costs about what drawing this many pixels does.
    void spendStep() { spend(PIXELS_PER_STEP); }
    /// Reading and unwrapping a byte costs about a quarter of what drawing a pixel does. A run of bytes read
    /// in parts, `alreadyRead` of them before this part, costs what reading it whole does.
    void spendReading(qint64 bytes, qint64 alreadyRead = 0)
    {
        spend((alreadyRead + bytes) / 4 - alreadyRead / 4);
    }

    /// Work that the message has paid for already, done now: it counts towards the reader's slices only.
    void work(qint64 pixels) { m_spent += pixels; }

    /// All that has been spent since the reader began, which the reader's slices are measured in.
    qint64 spent() const { return m_spent; }

    /// A quarter of the reader's slice, some 30 rows of the largest frame: filling or copying a band of fresh
    /// memory takes well under a millisecond. A large drawing is done a band a step.
    static constexpr qint64 BAND_PIXELS = 1 << 18;

    /// Measured: a step costs about what drawing this many pixels does.
    static constexpr qint64 PIXELS_PER_STEP = 16;

private:
    /// A full image draws the frame once, and the copies and sub-rectangles of some encodings may draw it
    /// again.
    static constexpr qint64 FRAMES_PER_MESSAGE = 4;
    /// A Tight update inflates to about ten times its bytes, some three pixels for each of them; a pointer
    /// of two colours takes four pixels a byte.
    static constexpr qint64 PIXELS_PER_BYTE = 4;
    /// The steps of an update with a pointer's shape and position, which even the smallest frame needs.
    static constexpr qint64 STEPS_OF_ANY_MESSAGE = 64;

    QRect m_frame;
    qint64 m_largestArea = 0;
    qint64 m_pixelsLeft = 0;
    qint64 m_spent = 0;
};
