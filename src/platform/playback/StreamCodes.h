#pragma once

#include <QString>

/// The status codes of streams that the client raises or acts on.
namespace streamcode {

constexpr QLatin1StringView BUFFER_EMPTY{"NetStream.Buffer.Empty"};
constexpr QLatin1StringView BUFFER_FLUSH{"NetStream.Buffer.Flush"};
constexpr QLatin1StringView BUFFER_FULL{"NetStream.Buffer.Full"};
constexpr QLatin1StringView INSUFFICIENT_BANDWIDTH{"NetStream.Play.InsufficientBW"};
/// Comes in the data message "onPlayStatus".
constexpr QLatin1StringView PLAY_COMPLETE{"NetStream.Play.Complete"};
constexpr QLatin1StringView PLAY_FAILED{"NetStream.Play.Failed"};
constexpr QLatin1StringView PLAY_START{"NetStream.Play.Start"};
constexpr QLatin1StringView PUBLISHED{"NetStream.Play.PublishNotify"};
constexpr QLatin1StringView UNPAUSED{"NetStream.Unpause.Notify"};
/// Begins every answer to a seek, good or bad.
constexpr QLatin1StringView SEEK_PREFIX{"NetStream.Seek."};

} // namespace streamcode
