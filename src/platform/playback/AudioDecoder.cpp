#include "platform/playback/AudioDecoder.h"

#include "platform/playback/AudioMixer.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libswresample/swresample.h>
}

namespace {

// Real packets are far smaller and hold a fraction of a second; a crafted one could hold hours.
constexpr qsizetype MAX_SOUND_PACKET_BYTES = 64 * 1024;
constexpr std::size_t MAX_SAMPLES_PER_PACKET = 2000 * AudioMixer::SAMPLES_PER_MILLISECOND;
constexpr int MIN_SAMPLE_RATE = 4000;

ffmpeg::Ptr<SwrContext> makeResampler(AVSampleFormat format, int sampleRate, int channels)
{
    AVChannelLayout from{};
    AVChannelLayout to{};
    av_channel_layout_default(&from, channels);
    av_channel_layout_default(&to, AudioMixer::CHANNELS);

    SwrContext *made = nullptr;
    swr_alloc_set_opts2(&made, &to, AV_SAMPLE_FMT_FLT, AudioMixer::SAMPLE_RATE, &from, format, sampleRate, 0,
                        nullptr);
    ffmpeg::Ptr<SwrContext> resampler(made);
    if (resampler && channels == 1) {
        // Left alone, FFmpeg plays mono 3 dB softer than stereo.
        constexpr std::array FULL_ON_BOTH_SIDES{1.0, 1.0};
        swr_set_matrix(made, FULL_ON_BOTH_SIDES.data(), 1);
    }
    return resampler && sampleRate >= MIN_SAMPLE_RATE && swr_init(made) >= 0 ? std::move(resampler) : nullptr;
}

} // namespace

void AudioDecoder::decode(const MediaPacket &packet, std::vector<float> &samples)
{
    if (packet.format != m_format) {
        m_format = packet.format;
        m_decoder = ffmpeg::openDecoder(*m_format);
    }
    if (!m_decoder || packet.data.size() > MAX_SOUND_PACKET_BYTES) {
        return;
    }

    const std::size_t limit = samples.size() + MAX_SAMPLES_PER_PACKET;
    ffmpeg::send(*m_decoder, packet);
    takeFrames(samples, limit);
    if (m_format->codec_id == AV_CODEC_ID_SPEEX) {
        // The decoder would keep all but the packet's first frame until the next packet, which may never
        // come. Draining gets them now, and the flush after it leaves the state of the voice alone.
        avcodec_send_packet(m_decoder.get(), nullptr);
        takeFrames(samples, limit);
        avcodec_flush_buffers(m_decoder.get());
    } else if (samples.size() >= limit) {
        avcodec_flush_buffers(m_decoder.get());
    }
}

void AudioDecoder::reset()
{
    *this = {};
}

void AudioDecoder::takeFrames(std::vector<float> &samples, std::size_t limit)
{
    while (samples.size() < limit) {
        const auto frame = ffmpeg::receive(*m_decoder);
        if (!frame) {
            return;
        }
        resample(*frame, samples);
    }
}

void AudioDecoder::resample(const AVFrame &frame, std::vector<float> &samples)
{
    const Layout layout{frame.format, frame.sample_rate, frame.ch_layout.nb_channels};
    if (layout != m_layout) {
        m_layout = layout;
        m_resampler =
            makeResampler(static_cast<AVSampleFormat>(frame.format), layout.sampleRate, layout.channels);
    }
    const int room = m_resampler ? swr_get_out_samples(m_resampler.get(), frame.nb_samples) : 0;
    if (room <= 0) {
        return;
    }

    const std::size_t start = samples.size();
    samples.resize(start + static_cast<std::size_t>(room) * AudioMixer::CHANNELS);
    auto *output = reinterpret_cast<quint8 *>(samples.data() + start);
    const int made = swr_convert(m_resampler.get(), &output, room,
                                 const_cast<const quint8 **>(frame.extended_data), frame.nb_samples);
    samples.resize(start + static_cast<std::size_t>(std::max(made, 0)) * AudioMixer::CHANNELS);
}
