#pragma once

#include "devserver/web/WebServer.h"

namespace devserver {

/// A stand-in for the outside video service: its embed pages, and a player with its embedded player's
/// interface. A video is a card with its id and a running time. An id that the service could not have is an
/// error.
class VideoService
{
public:
    explicit VideoService(WebServer &web);
    Q_DISABLE_COPY_MOVE(VideoService)

    /// Every call that a player has had, as its name and its arguments in JSON: `seekTo [5,true]`.
    const QStringList &calls() const { return m_calls; }

private:
    QStringList m_calls;
};

} // namespace devserver
