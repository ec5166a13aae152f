#pragma once

#include "platform/playback/Ffmpeg.h"

#include <QImage>

/// Converts decoded frames into images that can be drawn.
class PictureConverter
{
public:
    /// A null image when the frame's pixel format cannot be converted.
    QImage convert(const AVFrame &frame);

private:
    struct Layout
    {
        QSize size;
        int pixelFormat = -1;
        int colorSpace = 0;
        int colorRange = 0;

        bool operator==(const Layout &) const = default;
    };

    void prepare(const AVFrame &frame);

    Layout m_layout;
    ffmpeg::Ptr<SwsContext> m_scaler;
    /// Fresh memory for each picture would cost more in page faults than converting it does.
    ffmpeg::Ptr<AVBufferPool> m_pool;
};
