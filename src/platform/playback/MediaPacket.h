#pragma once

#include <QByteArray>

#include <chrono>
#include <memory>

struct AVCodecParameters;

/// A codec and its configuration. Packets share one until the source changes it, so a decoder compares
/// pointers.
using MediaFormat = std::shared_ptr<const AVCodecParameters>;

/// One compressed piece of sound or one compressed picture.
struct MediaPacket
{
    enum class Kind { Audio, Video };

    Kind kind = Kind::Audio;
    MediaFormat format;
    QByteArray data;
    bool keyFrame = true;
    /// When it is decoded, on the timeline of its stream.
    std::chrono::milliseconds position{0};
    /// How long after `position` its picture shows.
    std::chrono::milliseconds showOffset{0};
};
