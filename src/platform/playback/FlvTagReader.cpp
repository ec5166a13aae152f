/*
 * Takes the bodies of FLV sound and picture tags apart into packets for the decoders. The first
 * byte names the codec; AAC and H.264 send their configuration in tags of their own, which update
 * the remembered format and yield no packet. Later frames carry that format, so one reader must
 * see a stream's tags in order. Unknown codecs, bodies that are too short and frames without a
 * matching format yield nothing.
 */
#include "platform/playback/FlvTagReader.h"

#include "platform/playback/Ffmpeg.h"

extern "C" {
#include <libavcodec/avcodec.h>
}

#include <QtEndian>

#include <array>
#include <cstring>

namespace {

// Real configurations have a few dozen bytes.
constexpr qsizetype MAX_CONFIGURATION_BYTES = 16 * 1024;
constexpr quint8 CONFIGURATION_FOLLOWS = 0;
constexpr quint8 FRAME_FOLLOWS = 1;
constexpr int KEY_FRAME_TYPE = 1;
constexpr int COMMAND_FRAME_TYPE = 5;
// The codec byte, the contents byte, then three bytes of show offset. Contents 01 and offset 00 00
// 28 mean a frame shown 40 ms after its position; with FF FF D8 the offset is -40 ms.
constexpr qsizetype H264_HEADER_BYTES = 5;

struct TagCodec
{
    AVCodecID id = AV_CODEC_ID_NONE;
    /// Both 0 where the data itself tells.
    int sampleRate = 0;
    int channels = 0;
};

// The upper four bits name the codec, and bits 2 and 3 the rate where it varies. 0x6A is codec 6
// with rate index 2, so 22050 Hz; the mask keeps the index within the four rates.
TagCodec audioCodecOf(quint8 header)
{
    constexpr std::array RATES{5512, 11025, 22050, 44100};
    switch (header >> 4) {
    case 2:
        return {AV_CODEC_ID_MP3};
    case 4:
        return {AV_CODEC_ID_NELLYMOSER, 16000, 1};
    case 5:
        return {AV_CODEC_ID_NELLYMOSER, 8000, 1};
    case 6:
        return {AV_CODEC_ID_NELLYMOSER, RATES.at((header >> 2) & 3), 1};
    case 10:
        return {AV_CODEC_ID_AAC};
    case 11:
        return {AV_CODEC_ID_SPEEX, 16000, 1};
    default:
        return {};
    }
}

// The lower four bits name the codec and the upper four the frame type: 0x17 is an H.264 key
// frame, 0x27 an H.264 frame that is not one.
TagCodec videoCodecOf(quint8 header)
{
    switch (header & 0x0f) {
    case 2:
        return {AV_CODEC_ID_FLV1};
    case 3:
        return {AV_CODEC_ID_FLASHSV};
    case 4:
        return {AV_CODEC_ID_VP6F};
    case 5:
        return {AV_CODEC_ID_VP6A};
    case 6:
        return {AV_CODEC_ID_FLASHSV2};
    case 7:
        return {AV_CODEC_ID_H264};
    default:
        return {};
    }
}

/// Replaces the format only when it differs: a new one restarts the decoder, and servers repeat
/// configurations.
void updateFormat(MediaFormat &format, TagCodec codec, QByteArrayView configuration = {})
{
    // Channels need no comparison, since each codec in the tables above has a fixed number.
    if (format && format->codec_id == codec.id && format->sample_rate == codec.sampleRate
        && QByteArrayView(format->extradata, format->extradata_size) == configuration) {
        return;
    }
    // A new object is built rather than the old one changed, because packets made earlier still
    // carry that one. Every early return below leaves the previous format in use.
    ffmpeg::Ptr<AVCodecParameters> parameters(avcodec_parameters_alloc());
    if (!parameters || configuration.size() > MAX_CONFIGURATION_BYTES) {
        return;
    }
    parameters->codec_type = avcodec_get_type(codec.id);
    parameters->codec_id = codec.id;
    parameters->sample_rate = codec.sampleRate;
    if (codec.channels > 0) {
        av_channel_layout_default(&parameters->ch_layout, codec.channels);
    }
    if (!configuration.isEmpty()) {
        const auto size = static_cast<std::size_t>(configuration.size());
        // FFmpeg reads past the end of extradata and needs zeros there. The block must come from
        // its allocator, as freeing the parameters frees it too.
        parameters->extradata = static_cast<quint8 *>(av_mallocz(size + AV_INPUT_BUFFER_PADDING_SIZE));
        if (!parameters->extradata) {
            return;
        }
        std::memcpy(parameters->extradata, configuration.data(), size);
        parameters->extradata_size = static_cast<int>(size);
    }
    format = std::move(parameters);
}

/// For AAC and H.264, whose second byte says what the payload is. True when it is a frame that can be
/// decoded.
bool readConfigured(MediaFormat &format, TagCodec codec, quint8 contents, QByteArrayView payload)
{
    // An empty configuration is ignored, so the format known so far stays.
    if (contents == CONFIGURATION_FOLLOWS && !payload.isEmpty()) {
        updateFormat(format, codec, payload);
    }
    return contents == FRAME_FOLLOWS;
}

std::optional<MediaPacket> makePacket(MediaPacket::Kind kind, const MediaFormat &format, TagCodec codec,
                                      QByteArrayView payload)
{
    // The codec differs when a stream switches to AAC or H.264 and a frame comes before the new
    // configuration; the old decoder could make nothing of it.
    if (payload.isEmpty() || !format || format->codec_id != codec.id) {
        return std::nullopt;
    }
    return MediaPacket{.kind = kind, .format = format, .data = payload.toByteArray()};
}

} // namespace

std::optional<MediaPacket> FlvTagReader::readAudio(QByteArrayView body)
{
    // Bodies under two bytes count as having no codec, so the contents byte and both slices below
    // stay within the data.
    const TagCodec codec = body.size() < 2 ? TagCodec{} : audioCodecOf(static_cast<quint8>(body[0]));
    if (codec.id == AV_CODEC_ID_NONE) {
        return std::nullopt;
    }
    const QByteArrayView payload = body.sliced(codec.id == AV_CODEC_ID_AAC ? 2 : 1);
    if (codec.id != AV_CODEC_ID_AAC) {
        updateFormat(m_audioFormat, codec);
    } else if (!readConfigured(m_audioFormat, codec, static_cast<quint8>(body[1]), payload)) {
        return std::nullopt;
    }
    return makePacket(MediaPacket::Kind::Audio, m_audioFormat, codec, payload);
}

std::optional<MediaPacket> FlvTagReader::readVideo(QByteArrayView body)
{
    const quint8 header = body.size() < 2 ? 0 : static_cast<quint8>(body[0]);
    const TagCodec codec = videoCodecOf(header);
    // Command frames carry no picture, whatever codec they name.
    if (codec.id == AV_CODEC_ID_NONE || header >> 4 == COMMAND_FRAME_TYPE) {
        return std::nullopt;
    }

    QByteArrayView payload = body.sliced(1);
    std::chrono::milliseconds showOffset{0};
    if (codec.id == AV_CODEC_ID_H264) {
        // The two bytes checked so far do not cover the offset, which is read as four bytes from
        // the second one on.
        if (body.size() < H264_HEADER_BYTES) {
            return std::nullopt;
        }
        payload = body.sliced(H264_HEADER_BYTES);
        if (!readConfigured(m_videoFormat, codec, static_cast<quint8>(body[1]), payload)) {
            return std::nullopt;
        }
        // The offset is a signed number of 24 bits: the shifts drop the byte before it and extend its sign.
        showOffset = std::chrono::milliseconds(qFromBigEndian<qint32>(body.data() + 1) << 8 >> 8);
    } else if (codec.id == AV_CODEC_ID_VP6F || codec.id == AV_CODEC_ID_VP6A) {
        // The decoder takes the byte that crops the picture as its configuration.
        updateFormat(m_videoFormat, codec, payload.first(1));
        // A body of two bytes leaves nothing here, and `makePacket` then returns no packet.
        payload = payload.sliced(1);
    } else {
        // These codecs need no configuration, so the format is complete from the first tag on.
        updateFormat(m_videoFormat, codec);
    }

    auto packet = makePacket(MediaPacket::Kind::Video, m_videoFormat, codec, payload);
    if (packet) {
        packet->keyFrame = header >> 4 == KEY_FRAME_TYPE;
        packet->showOffset = showOffset;
    }
    return packet;
}
