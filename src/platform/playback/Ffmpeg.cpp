#include "platform/playback/Ffmpeg.h"

#include "platform/playback/MediaPacket.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <cstring>

namespace ffmpeg {

namespace {

// A picture's size comes from the network. This admits a shared 5K screen.
constexpr std::int64_t MAX_PICTURE_PIXELS = 4096LL * 4096;

const AVCodec *findDecoder(AVCodecID id)
{
    // FFmpeg's own Speex decoder reads only the first frame of a packet.
    const AVCodec *preferred = id == AV_CODEC_ID_SPEEX ? avcodec_find_decoder_by_name("libspeex") : nullptr;
    return preferred ? preferred : avcodec_find_decoder(id);
}

} // namespace

void Deleter::operator()(AVBufferPool *pool) const
{
    av_buffer_pool_uninit(&pool);
}

void Deleter::operator()(AVCodecContext *context) const
{
    avcodec_free_context(&context);
}

void Deleter::operator()(AVCodecParameters *parameters) const
{
    avcodec_parameters_free(&parameters);
}

void Deleter::operator()(AVFormatContext *context) const
{
    avformat_close_input(&context);
}

void Deleter::operator()(AVFrame *frame) const
{
    av_frame_free(&frame);
}

void Deleter::operator()(AVIOContext *context) const
{
    av_free(context->buffer);
    avio_context_free(&context);
}

void Deleter::operator()(AVPacket *packet) const
{
    av_packet_free(&packet);
}

void Deleter::operator()(SwrContext *context) const
{
    swr_free(&context);
}

void Deleter::operator()(SwsContext *context) const
{
    sws_freeContext(context);
}

Ptr<AVCodecContext> openDecoder(const AVCodecParameters &format)
{
    const AVCodec *codec = findDecoder(format.codec_id);
    Ptr<AVCodecContext> decoder(codec ? avcodec_alloc_context3(codec) : nullptr);
    if (!decoder || avcodec_parameters_to_context(decoder.get(), &format) < 0) {
        return nullptr;
    }
    decoder->max_pixels = MAX_PICTURE_PIXELS;
    // Each further decoding thread would hold one more picture back.
    decoder->thread_count = 1;
    return avcodec_open2(decoder.get(), codec, nullptr) < 0 ? nullptr : std::move(decoder);
}

void send(AVCodecContext &decoder, const MediaPacket &packet, std::int64_t stamp)
{
    // Decoders read past the end of their input, so it is copied into a padded buffer.
    const Ptr<AVPacket> padded(av_packet_alloc());
    if (packet.data.isEmpty() || !padded
        || av_new_packet(padded.get(), static_cast<int>(packet.data.size())) < 0) {
        return;
    }
    std::memcpy(padded->data, packet.data.constData(), static_cast<std::size_t>(padded->size));
    padded->pts = stamp;
    padded->flags = packet.keyFrame ? AV_PKT_FLAG_KEY : 0;
    avcodec_send_packet(&decoder, padded.get());
}

Ptr<AVFrame> receive(AVCodecContext &decoder)
{
    Ptr<AVFrame> frame(av_frame_alloc());
    return frame && avcodec_receive_frame(&decoder, frame.get()) == 0 ? std::move(frame) : nullptr;
}

} // namespace ffmpeg
