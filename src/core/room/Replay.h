#pragma once

#include <QObject>

class Room;

/// Runs a recorded meeting through the room: its start, its pauses and its seeks.
class Replay : public QObject
{
    Q_OBJECT

public:
    explicit Replay(Room &room);

    bool isActive() const;
    bool recastPaused() const { return m_recastPaused; }

    /// Takes the recording that the room state names or, when that is deleted, returns to the live room.
    void setupRecastEnvironment(bool deleted);
    /// The server has begun to play. Only its first word counts.
    void recastStarted();
    void pauseRecast(bool paused);
    /// The position is in milliseconds on the recording's clock.
    void recastSeekComplete(double position);

    /// Asks the server to pause or to resume. Its answer comes through the room state.
    void requestPauseOrResume();

signals:
    void changed();

private:
    Room &m_room;
    bool m_recastAlreadyStarted = false;
    bool m_recastPaused = false;
};
