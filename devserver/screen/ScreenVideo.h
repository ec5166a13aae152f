#pragma once

#include <QImage>

namespace devserver {

QByteArray zlibStream(const QByteArray &data);

/// Encodes pictures as Screen Video, the lossless codec in which screen shares are recorded.
class ScreenVideo
{
public:
    /// The payload of the video message for the next picture.
    QByteArray encode(const QImage &picture);

private:
    /// Upside down and blue first, as the codec has it.
    QImage m_previous;
    int m_frameCount = 0;
};

} // namespace devserver
