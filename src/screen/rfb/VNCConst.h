#pragma once

#include <QSize>

/// The numbers of the remote framebuffer protocol (RFC 6143) that a view-only client meets, and the limits
/// that we set on what a sender may ask of us.
struct VNCConst
{
    static constexpr int SERVER_FRAMEBUFFER_UPDATE = 0;
    static constexpr int SERVER_SET_COLORMAP = 1;
    static constexpr int SERVER_BELL = 2;
    static constexpr int SERVER_CUT_TEXT = 3;

    static constexpr qint32 ENCODING_RAW = 0;
    static constexpr qint32 ENCODING_COPYRECT = 1;
    static constexpr qint32 ENCODING_RRE = 2;
    static constexpr qint32 ENCODING_HEXTILE = 5;
    static constexpr qint32 ENCODING_TIGHT = 7;
    static constexpr qint32 ENCODING_CURSOR = -239;
    static constexpr qint32 ENCODING_XCURSOR = -240;
    static constexpr qint32 ENCODING_DESKTOPSIZE = -223;
    static constexpr qint32 ENCODING_CURSOR_POS = -232;

    /// Holds an 8K screen.
    static constexpr int MAX_FRAME_SIDE = 8192;
    /// The largest pointer that desktops offer. A larger shape is read past.
    static constexpr int MAX_CURSOR_SIDE = 256;
    /// Bounds the unread window of a wrapped message, the updates held back and the queue behind its head,
    /// each by itself.
    static constexpr qsizetype MAX_BUFFERED_BYTES = qsizetype{64} * 1024 * 1024;

    static constexpr bool isAcceptableFrame(QSize size)
    {
        return !size.isEmpty() && size.width() <= MAX_FRAME_SIDE && size.height() <= MAX_FRAME_SIDE;
    }
};
