#pragma once

#include "LaunchedProgram.h"

#include <QSet>

namespace devserver {
class Server;
}

/// When a client launched against the development server has joined its room: when the server has sent it
/// both the room's state and its users.
class RoomJoinMoment
{
public:
    explicit RoomJoinMoment(devserver::Server &server);

    const std::optional<SteadyClock::time_point> &moment() const { return m_joined; }

private:
    QSet<QString> m_joinedObjects;
    std::optional<SteadyClock::time_point> m_joined;
};
