#pragma once

#include "platform/playback/MediaPacket.h"

#include <QByteArrayView>

#include <optional>

/// Turns the bodies of a stream's audio and video messages into packets, and keeps the codec configuration
/// that some of them carry. Nothing comes of a configuration, an empty or damaged body, or an unknown codec.
class FlvTagReader
{
public:
    std::optional<MediaPacket> readAudio(QByteArrayView body);
    std::optional<MediaPacket> readVideo(QByteArrayView body);

private:
    MediaFormat m_audioFormat;
    MediaFormat m_videoFormat;
};
