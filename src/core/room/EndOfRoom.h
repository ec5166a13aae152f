#pragma once

#include "platform/device/Clock.h"

class Room;

/// What the end view shows.
struct EndRoomInfo
{
    /// Rich text.
    QString message;
    QString endURL;
};

/// Every way out of a room: it closes everything down and, a moment later, asks for the end view.
class EndOfRoom : public QObject
{
    Q_OBJECT

public:
    explicit EndOfRoom(Room &room);

    /// `name` is whoever ended it. A second call before the end view replaces the message.
    void endRoom(int reason, const QString &name);
    /// The attendee leaves.
    void exitRoom();

    bool hasBegun() const { return m_endRoomInfo.has_value(); }
    bool isOver() const { return hasBegun() && !m_endTimer.isActive(); }

signals:
    void ended(const EndRoomInfo &info);

private:
    QString endMessage(int reason, const QString &name) const;
    QString endAddress() const;

    Room &m_room;
    std::optional<EndRoomInfo> m_endRoomInfo;
    Timer m_endTimer;
};
