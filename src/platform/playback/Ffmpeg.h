#pragma once

#include <cstdint>
#include <memory>

struct AVBufferPool;
struct AVCodecContext;
struct AVCodecParameters;
struct AVFormatContext;
struct AVFrame;
struct AVIOContext;
struct AVPacket;
struct MediaPacket;
struct SwrContext;
struct SwsContext;

/// Ownership of FFmpeg's objects, and the steps that the sound and picture decoders share.
namespace ffmpeg {

struct Deleter
{
    void operator()(AVBufferPool *pool) const;
    void operator()(AVCodecContext *context) const;
    void operator()(AVCodecParameters *parameters) const;
    void operator()(AVFormatContext *context) const;
    void operator()(AVFrame *frame) const;
    void operator()(AVIOContext *context) const;
    void operator()(AVPacket *packet) const;
    void operator()(SwrContext *context) const;
    void operator()(SwsContext *context) const;
};

template <typename T>
using Ptr = std::unique_ptr<T, Deleter>;

/// Null when FFmpeg has no decoder for the format or refuses its configuration.
Ptr<AVCodecContext> openDecoder(const AVCodecParameters &format);

/// Gives the packet to the decoder, with `stamp` as the `pts` of the frames that come of it.
void send(AVCodecContext &decoder, const MediaPacket &packet, std::int64_t stamp = 0);

/// The decoder's next frame; null when it has none ready.
Ptr<AVFrame> receive(AVCodecContext &decoder);

} // namespace ffmpeg
