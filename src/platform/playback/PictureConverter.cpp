/*
 * Turns a decoded frame into an image of the same size, whose pixels lie in a pooled buffer that
 * the image itself holds. The scaler and the pool are kept from frame to frame, and prepare()
 * replaces both when the layout changes.
 */
#include "platform/playback/PictureConverter.h"

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

#include <array>

namespace {

// FFmpeg converts many pixels at a time, and writes past the end of a row.
int bytesPerRow(int width)
{
    // A width of 854 is rounded up to 864 pixels, which makes 3456 bytes a row.
    constexpr int PIXELS_AT_A_TIME = 32;
    return FFALIGN(width, PIXELS_AT_A_TIME) * int{sizeof(QRgb)};
}

void releasePixels(void *pixels)
{
    // QImage calls this when its last copy goes, and the buffer returns to the pool. A pool that
    // was replaced meanwhile lives on until its last buffer is back.
    auto *buffer = static_cast<AVBufferRef *>(pixels);
    av_buffer_unref(&buffer);
}

} // namespace

QImage PictureConverter::convert(const AVFrame &frame)
{
    prepare(frame);
    AVBufferRef *pixels = m_scaler && m_pool ? av_buffer_pool_get(m_pool.get()) : nullptr;
    if (!pixels) {
        return {};
    }
    const std::array<quint8 *, 4> planes{pixels->data};
    const std::array<int, 4> strides{bytesPerRow(frame.width)};
    sws_scale(m_scaler.get(), frame.data, frame.linesize, 0, frame.height, planes.data(), strides.data());

    const bool hasAlpha =
        av_pix_fmt_desc_get(static_cast<AVPixelFormat>(frame.format))->flags & AV_PIX_FMT_FLAG_ALPHA;
    return {pixels->data,
            frame.width,
            frame.height,
            strides[0],
            hasAlpha ? QImage::Format_ARGB32 : QImage::Format_RGB32,
            releasePixels,
            pixels};
}

void PictureConverter::prepare(const AVFrame &frame)
{
    const Layout layout{{frame.width, frame.height}, frame.format, frame.colorspace, frame.color_range};
    if (layout == m_layout) {
        return;
    }
    // Kept even if no scaler can be made, so an unconvertible format is not tried again for each
    // frame.
    m_layout = layout;
    m_pool.reset(
        av_buffer_pool_init(static_cast<std::size_t>(bytesPerRow(frame.width)) * frame.height, nullptr));
    m_scaler.reset(sws_getContext(frame.width, frame.height, static_cast<AVPixelFormat>(frame.format),
                                  frame.width, frame.height, AV_PIX_FMT_RGB32, SWS_BILINEAR, nullptr, nullptr,
                                  nullptr));
    if (m_scaler) {
        constexpr int FIXED_POINT_ONE = 1 << 16;
        const int *coefficients = sws_getCoefficients(frame.colorspace);
        // The source's range follows the frame, while the image always gets the full range from 0
        // to 255.
        sws_setColorspaceDetails(m_scaler.get(), coefficients, frame.color_range == AVCOL_RANGE_JPEG ? 1 : 0,
                                 coefficients, 1, 0, FIXED_POINT_ONE, FIXED_POINT_ONE);
    }
}
