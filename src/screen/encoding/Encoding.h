#pragma once

#include "screen/rfb/ReaderStep.h"

#include <QRect>

class MessageBudget;
class RFBPixelFormat;
class RFBReaderListener;

/// The decoder of one rectangle encoding. It draws nothing itself, but tells the listener what it has read.
class Encoding
{
public:
    /// What all decoders of one reader work with.
    struct Context
    {
        RFBReaderListener &listener;
        const RFBPixelFormat &pixelFormat;
        MessageBudget &budget;
        /// Tells the reader that a step that waited for another thread may run.
        std::function<void()> wake;
    };

    explicit Encoding(const Context &context);
    virtual ~Encoding() = default;

    /// The first step of the chain that reads one rectangle's payload. One rectangle is read at a time.
    virtual ReaderStep getReader(const QRect &rectangle) = 0;

    /// Reads x, y, width and height, 16 bits each.
    static QRect readRectangle(ByteReader &input);

protected:
    RFBReaderListener &listener() const { return m_context.listener; }
    const RFBPixelFormat &pixelFormat() const { return m_context.pixelFormat; }

    /// Called before an area is decoded or drawn: charges for the part of it that lies in the frame, and
    /// gives that part, which is null when there is none. The rest is read past. As the frame begins at 0, 0,
    /// the part has the rectangle's top-left corner. Fails when the budget is used up.
    QRect admit(const QRect &rectangle) const;
    /// Reads the wire pixels of `rectangle` in `format`, and tells the listener only of those in `inside`,
    /// the part of it that `admit` gave.
    void drawInside(const QRect &rectangle, const QRect &inside, const RFBPixelFormat &format,
                    ByteReader &input) const;
    /// Draws `area`, which lies in the frame, a band of rows at a time, each band a step of its own that is
    /// charged its pixels as it is drawn, so that the reader's slices fall between the bands of a large area
    /// that a few bytes can ask for. Then `next` follows. The bands go from the bottom up where `bottomUp`,
    /// as a copy onto rows below its source needs.
    ReaderStep inBands(const char *name, const QRect &area, std::function<void(const QRect &)> draw,
                       ReaderStep next = {}, bool bottomUp = false) const;
    MessageBudget &budget() const { return m_context.budget; }
    void wake() const { m_context.wake(); }

private:
    Q_DISABLE_COPY_MOVE(Encoding)

    Context m_context;
};
