/*
 * Connects FFmpeg's demuxer to a byte source through two callbacks, and turns what it reads into
 * packets whose positions count from the start of the file. The object must be opened successfully
 * before packets are read or a position is sought. Reads go through `readBytes` at `m_offset`,
 * which `seekBytes` moves; `take` then picks the packets of one sound and one picture track.
 * `m_end` follows both tracks and stands in for missing timestamps.
 */
#include "platform/playback/Demuxer.h"

#include "platform/playback/ByteSource.h"
#include "platform/playback/Timeline.h"

extern "C" {
#include <libavformat/avformat.h>
}

using std::chrono::milliseconds;

namespace {

constexpr int INPUT_BUFFER_BYTES = 32 * 1024;
// Only formats that hold their media themselves. Playlists and scripts name other files and addresses.
constexpr const char *PLAYABLE_FORMATS = "aac,flv,matroska,mov,mp3,ogg,swf,wav";
// FFmpeg would listen to five seconds of a radio before it played any.
constexpr std::int64_t ANALYSED_MICROSECONDS = 500'000;

// Installed as the context's `io_open`, so a file that refers to another one gets an error instead
// of a connection.
int refuseToOpen(AVFormatContext * /*file*/, AVIOContext ** /*input*/, const char * /*address*/,
                 int /*flags*/, AVDictionary ** /*options*/)
{
    return AVERROR(EPERM);
}

// Clamps to about 24.8 days either way, so that later sums and differences of positions cannot
// overflow. A time of 180000 in units of 1/90000 s becomes 2000 ms.
milliseconds toMilliseconds(std::int64_t time, AVRational unit)
{
    constexpr std::int64_t LIMIT = std::numeric_limits<qint32>::max();
    return milliseconds(std::clamp(av_rescale_q(time, unit, {1, 1000}), -LIMIT, LIMIT));
}

MediaFormat copyFormat(const AVCodecParameters &parameters)
{
    ffmpeg::Ptr<AVCodecParameters> copy(avcodec_parameters_alloc());
    return copy && avcodec_parameters_copy(copy.get(), &parameters) >= 0 ? std::move(copy) : nullptr;
}

} // namespace

Demuxer::Demuxer(ByteSource &source)
    : m_source(source)
{
}

bool Demuxer::open()
{
    auto *buffer = static_cast<quint8 *>(av_malloc(INPUT_BUFFER_BYTES));
    m_input.reset(avio_alloc_context(buffer, INPUT_BUFFER_BYTES, 0, this, readBytes, nullptr, seekBytes));
    AVFormatContext *file = m_input && buffer ? avformat_alloc_context() : nullptr;
    if (!file) {
        return false;
    }
    // Without a known size FFmpeg is told to read from front to back, as for a radio stream.
    m_input->seekable = m_source.seekableSize() ? AVIO_SEEKABLE_NORMAL : 0;
    file->pb = m_input.get();
    file->format_whitelist = av_strdup(PLAYABLE_FORMATS);
    file->io_open = refuseToOpen;
    file->max_analyze_duration = ANALYSED_MICROSECONDS;

    // On failure this frees the context and clears the pointer.
    avformat_open_input(&file, "", nullptr, nullptr);
    m_file.reset(file);
    return m_file && avformat_find_stream_info(file, nullptr) >= 0;
}

QSize Demuxer::pictureSize() const
{
    const int index = av_find_best_stream(m_file.get(), AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (index < 0) {
        return {0, 0};
    }
    const AVCodecParameters &format = *m_file->streams[index]->codecpar;
    return {format.width, format.height};
}

std::optional<MediaPacket> Demuxer::next()
{
    const ffmpeg::Ptr<AVPacket> read(av_packet_alloc());
    while (read && av_read_frame(m_file.get(), read.get()) >= 0) {
        if (auto packet = take(*read)) {
            return packet;
        }
        // The same packet object is filled again, so the data of a skipped one is released first.
        av_packet_unref(read.get());
    }
    return std::nullopt;
}

// Stream -1 makes FFmpeg take the target in microseconds, on the file's own clock, hence the added
// start time. The error left by an earlier failed read or by the end of the file is cleared, or
// reading would not resume. `m_end` moves too, because the gap check in `take` measures from it.
void Demuxer::seek(milliseconds position)
{
    const std::int64_t target = startMicroseconds() + std::chrono::microseconds(position).count();
    m_sourceFailed = false;
    m_input->error = 0;
    av_seek_frame(m_file.get(), -1, target, AVSEEK_FLAG_BACKWARD);
    m_end = position;
}

int Demuxer::readBytes(void *demuxer, quint8 *buffer, int size)
{
    auto &self = *static_cast<Demuxer *>(demuxer);
    const std::optional<qint64> count =
        self.m_source.read(self.m_offset, {buffer, static_cast<std::size_t>(size)});
    // `next` returns nothing both at the end and after a failure; this flag tells the two apart.
    self.m_sourceFailed = !count;
    if (!count) {
        return AVERROR(EIO);
    }
    self.m_offset += *count;
    // FFmpeg expects its own end code where the source says 0.
    return *count == 0 ? AVERROR_EOF : static_cast<int>(*count);
}

// Moves the offset without touching the source; the next read uses it. FFmpeg also calls this with
// `AVSEEK_SIZE` to ask for the size, which must leave the offset alone.
std::int64_t Demuxer::seekBytes(void *demuxer, std::int64_t offset, int whence)
{
    auto &self = *static_cast<Demuxer *>(demuxer);
    if (whence == AVSEEK_SIZE) {
        return self.m_source.seekableSize().value_or(AVERROR(ENOSYS));
    }
    if (whence != SEEK_SET || offset < 0) {
        return AVERROR(EINVAL);
    }
    self.m_offset = offset;
    return offset;
}

std::optional<MediaPacket> Demuxer::take(const AVPacket &packet)
{
    const AVStream &stream = *m_file->streams[packet.stream_index];
    const AVMediaType type = stream.codecpar->codec_type;
    // Cover art in a sound file is a video stream too, but must not become the picture track.
    const bool isVideo =
        type == AVMEDIA_TYPE_VIDEO && (stream.disposition & AV_DISPOSITION_ATTACHED_PIC) == 0;
    if (!isVideo && type != AVMEDIA_TYPE_AUDIO) {
        return std::nullopt;
    }
    // The first packet of each kind claims the track for its stream; packets of other streams of
    // that kind are dropped below.
    Track &track = isVideo ? m_video : m_audio;
    // This one format marks no key frames, but begins with one.
    const bool isUnmarkedKeyFrame = !track.format && qstrcmp(m_file->iformat->name, "swf") == 0;
    if (!track.format) {
        track = {packet.stream_index, copyFormat(*stream.codecpar)};
    }

    const milliseconds start = toMilliseconds(startMicroseconds(), {1, AV_TIME_BASE});
    const auto positionOf = [&](std::int64_t time, milliseconds fallback) {
        return time == AV_NOPTS_VALUE ? fallback : toMilliseconds(time, stream.time_base) - start;
    };
    // Decoding time comes first because packets are decoded in that order, then showing time, then
    // the end of what was read. In a file that starts at 1000 ms, a packet decoded at 1040 and
    // shown at 1120 gets position 40 and show offset 80.
    const milliseconds position = positionOf(packet.dts, positionOf(packet.pts, m_end));
    if (!track.format || track.index != packet.stream_index
        || position - m_end > Timeline::MAX_RECORDED_GAP) {
        return std::nullopt;
    }
    // Sound and pictures are interleaved, so a packet that ends earlier than one before it must
    // not move the end back.
    m_end = std::max(m_end, position + toMilliseconds(packet.duration, stream.time_base));
    return MediaPacket{.kind = isVideo ? MediaPacket::Kind::Video : MediaPacket::Kind::Audio,
                       .format = track.format,
                       .data = QByteArray(reinterpret_cast<const char *>(packet.data), packet.size),
                       .keyFrame = isUnmarkedKeyFrame || (packet.flags & AV_PKT_FLAG_KEY) != 0,
                       .position = position,
                       .showOffset = positionOf(packet.pts, position) - position};
}

std::int64_t Demuxer::startMicroseconds() const
{
    // The sum with a position must not overflow, whatever the file claims.
    constexpr std::int64_t LIMIT = std::int64_t{std::numeric_limits<qint32>::max()} * 1000;
    return m_file->start_time == AV_NOPTS_VALUE ? 0 : std::clamp(m_file->start_time, -LIMIT, LIMIT);
}
