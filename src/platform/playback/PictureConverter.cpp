#include "platform/playback/PictureConverter.h"

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

QImage PictureConverter::convert(const AVFrame &frame)
{
    prepare(frame);
    // FFmpeg allocates the result, because its conversions write past the end of a row.
    ffmpeg::Ptr<AVFrame> result(av_frame_alloc());
    if (!m_scaler || !result || sws_scale_frame(m_scaler.get(), result.get(), &frame) < 0) {
        return {};
    }

    const bool hasAlpha =
        av_pix_fmt_desc_get(static_cast<AVPixelFormat>(frame.format))->flags & AV_PIX_FMT_FLAG_ALPHA;
    AVFrame *pixels = result.release();
    const auto release = [](void *owned) { ffmpeg::Deleter()(static_cast<AVFrame *>(owned)); };
    return {pixels->data[0],
            frame.width,
            frame.height,
            pixels->linesize[0],
            hasAlpha ? QImage::Format_ARGB32 : QImage::Format_RGB32,
            release,
            pixels};
}

void PictureConverter::prepare(const AVFrame &frame)
{
    const Layout layout{{frame.width, frame.height}, frame.format, frame.colorspace, frame.color_range};
    if (layout == m_layout) {
        return;
    }
    m_layout = layout;
    m_scaler.reset(sws_getContext(frame.width, frame.height, static_cast<AVPixelFormat>(frame.format),
                                  frame.width, frame.height, AV_PIX_FMT_RGB32, SWS_BILINEAR, nullptr, nullptr,
                                  nullptr));
    if (m_scaler) {
        constexpr int FIXED_POINT_ONE = 1 << 16;
        const int *coefficients = sws_getCoefficients(frame.colorspace);
        sws_setColorspaceDetails(m_scaler.get(), coefficients, frame.color_range == AVCOL_RANGE_JPEG ? 1 : 0,
                                 coefficients, 1, 0, FIXED_POINT_ONE, FIXED_POINT_ONE);
    }
}
