#pragma once

#include "platform/playback/Ffmpeg.h"
#include "platform/playback/MediaPacket.h"

#include <vector>

/// Decodes sound of any codec, rate and layout into the mixer's samples. The format may change at every
/// packet.
class AudioDecoder
{
public:
    /// Appends the packet's sound to `samples`; a damaged packet appends nothing.
    void decode(const MediaPacket &packet, std::vector<float> &samples);
    /// Forgets the sound decoded so far, before a packet that does not follow it.
    void reset();

private:
    struct Layout
    {
        int sampleFormat = -1;
        int sampleRate = 0;
        int channels = 0;

        bool operator==(const Layout &) const = default;
    };

    void takeFrames(std::vector<float> &samples, std::size_t limit);
    void resample(const AVFrame &frame, std::vector<float> &samples);

    MediaFormat m_format;
    ffmpeg::Ptr<AVCodecContext> m_decoder;
    Layout m_layout;
    ffmpeg::Ptr<SwrContext> m_resampler;
};
