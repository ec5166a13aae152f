#pragma once

#include <QImage>
#include <QRect>
#include <QString>

/// Takes everything that an `RFBReader` reads, in wire order. Rectangles and points come as the sender gave
/// them and may lie outside the frame.
class RFBReaderListener
{
public:
    RFBReaderListener() = default;
    virtual ~RFBReaderListener() = default;

    virtual void onServerBell() = 0;
    virtual void onServerCutText(const QString &text) = 0;
    /// `pixels` has the rectangle's size and 32 bits a pixel, opaque or with an alpha that means nothing.
    virtual void onUpdateRectangle(const QRect &rectangle, const QImage &pixels) = 0;
    /// `image` may have any format.
    virtual void onUpdateRectangleBitmapData(QPoint point, const QImage &image) = 0;
    virtual void onUpdateFillRectangle(const QRect &rectangle, QRgb colour) = 0;
    virtual void onCopyRectangle(const QRect &rectangle, QPoint source) = 0;
    virtual void onUpdateFramebufferBegin() = 0;
    /// Makes about `pixels` of what showing the update must make first (the rows that a new size leaves
    /// white), so that it can be spread over several turns; gives how many it made, none once all are.
    virtual qint64 onPrepareFramebufferEnd(qint64 pixels) = 0;
    virtual void onUpdateFramebufferEnd() = 0;
    virtual void onChangeCursorPos(QPoint point) = 0;
    virtual void onChangeCursorShape(const QImage &image, QPoint hotSpot) = 0;
    virtual void onChangeDesktopSize(QSize size) = 0;

private:
    Q_DISABLE_COPY_MOVE(RFBReaderListener)
};
