#pragma once

#include "platform/amf/Value.h"

#include <QSizeF>

#include <chrono>

/// What the presenter says of the movie that the room watches.
struct MovieInfo
{
    static constexpr int TYPE_YOUTUBE = 2;
    static constexpr QLatin1StringView STATE_PLAYING{"PLAYING"};
    static constexpr QLatin1StringView STATE_PAUSED{"PAUSED"};

    static MovieInfo fromValue(const Value &record);
    /// The fields "width" and "height" of this record or of a movie's metadata.
    static QSizeF sizeIn(const Value &record);

    /// The file of a room movie, or the title of an outside video. Empty when there is no movie.
    QString name;
    /// Tells one movie from another.
    QString originalName;
    QString title;
    bool isOutsideVideo = false;
    /// The id or link of an outside video.
    QString url;
    QString state;
    /// At the presenter's last start or seek.
    std::chrono::duration<double> position{0};
    QString seekCounter;
    /// A side that is not given is 0.
    QSizeF size;
};
