#pragma once

#include "core/connection/ConnectionManager.h"
#include "core/room/EndOfRoom.h"
#include "core/room/Replay.h"
#include "core/room/RoomJoin.h"
#include "core/room/RoomLayout.h"

class Ostrelin;
class RoomComponents;

/// One stay in a room, from the accepted login to the end view. What belongs to the stay dies with it.
class Room : public QObject
{
    Q_OBJECT

public:
    /// Connects at once.
    explicit Room(Ostrelin &oslObj);
    ~Room() override;

    Ostrelin &oslObj() const { return m_oslObj; }
    ConnectionManager &myConnectionManager() { return m_connectionManager; }
    RoomLayout &layout() { return m_layout; }
    Replay &replay() { return m_replay; }
    RoomJoin &join() { return m_join; }
    EndOfRoom &end() { return m_end; }
    /// Null until the server has set the room up.
    RoomComponents *components() const { return m_components.get(); }

    /// From the set-up until the end view shows.
    bool isConnected() const { return m_components && !m_end.isOver(); }

    /// The server's description of the room. A second one keeps the components.
    void setupRoom(const Value &properties);
    /// Counts one ready report.
    void handleComponentReady();

signals:
    void wasSetUp();

private:
    void followConnection();
    void componentsReadyStage2();

    Ostrelin &m_oslObj;
    ConnectionManager m_connectionManager;
    RoomLayout m_layout;
    Replay m_replay{*this};
    RoomJoin m_join{*this};
    EndOfRoom m_end{*this};
    std::unique_ptr<RoomComponents> m_components;
    int m_nbCompsReady = 0;
};
