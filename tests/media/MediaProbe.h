#pragma once

#include "devserver/Server.h"
#include "platform/rtmp/RtmpStream.h"
#include "support/Clips.h"
#include "support/Listener.h"
#include "support/Wait.h"

class AppContext;

using Play = devserver::Streams::Play;

namespace devserver {

void PrintTo(const Play &play, std::ostream *out);

} // namespace devserver

/// Watches both ends of a client's playback: what it asks of the server, and what comes out of its mixer.
class MediaProbe
{
public:
    MediaProbe(devserver::Server &server, AppContext &client);

    /// The packets of what ffmpeg makes with the arguments.
    devserver::Packets flv(const QString &arguments) const;

    /// Returns when the server has acted on all that the client has done, and the client on its answers.
    void settle();
    /// What the server has been asked to play since the last call.
    QList<Play> newPlays();
    qsizetype viewers(const QString &name);
    qsizetype timesLogged(const QString &text) const;
    /// Whether the next third of a second is silent.
    [[nodiscard]] bool staysSilent();

    Clips clips;
    Listener listener;

private:
    devserver::Server &m_server;
    AppContext &m_client;
    qsizetype m_playsSeen = 0;
};
