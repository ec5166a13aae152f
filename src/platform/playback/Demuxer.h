#pragma once

#include "platform/playback/Ffmpeg.h"
#include "platform/playback/MediaPacket.h"

#include <QSize>

#include <optional>

class ByteSource;

/// Takes a media file apart into the packets of its first sound track and its first picture track.
/// It reads nothing but its source, whatever the file refers to.
class Demuxer
{
public:
    explicit Demuxer(ByteSource &source);
    Q_DISABLE_COPY_MOVE(Demuxer)
    ~Demuxer() = default;

    /// False when the source fails or is no media file.
    bool open();
    /// Empty when the file has no pictures.
    QSize pictureSize() const;

    /// Nothing at the end of the file, and after a failure.
    std::optional<MediaPacket> next();
    /// Goes back to the last key frame before `position`.
    void seek(std::chrono::milliseconds position);

    /// Where the packets read since the last seek end.
    std::chrono::milliseconds end() const { return m_end; }
    bool hasSourceFailed() const { return m_sourceFailed; }

private:
    struct Track
    {
        int index = -1;
        MediaFormat format;
    };

    static int readBytes(void *demuxer, quint8 *buffer, int size);
    static std::int64_t seekBytes(void *demuxer, std::int64_t offset, int whence);

    std::optional<MediaPacket> take(const AVPacket &packet);
    std::int64_t startMicroseconds() const;

    ByteSource &m_source;
    std::int64_t m_offset = 0;
    bool m_sourceFailed = false;
    ffmpeg::Ptr<AVIOContext> m_input;
    ffmpeg::Ptr<AVFormatContext> m_file;
    Track m_audio;
    Track m_video;
    std::chrono::milliseconds m_end{0};
};
