#pragma once

#include "screen/rfb/ReaderStep.h"

#include <QRect>

class DrawingBudget;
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
        DrawingBudget &budget;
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

    /// Called before an area is decoded or drawn. Fails when it is larger than any frame or the budget is
    /// used up.
    void admit(QSize size) const;

private:
    Q_DISABLE_COPY_MOVE(Encoding)

    Context m_context;
};
