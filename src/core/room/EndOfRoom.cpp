/*
 * Closes a room down in a fixed order and, two seconds later, emits what the end view needs.
 * endRoom does the work for every reason, and exitRoom is the same path for an attendee who
 * leaves. The stored EndRoomInfo also marks that the end has begun, while the timer tells whether
 * it is over. Message and address are worked out at once, from the localised texts and the room
 * properties.
 */
#include "core/room/EndOfRoom.h"

#include "common/Sprintf.h"
#include "common/Tools.h"
#include "core/Ostrelin.h"
#include "core/room/Room.h"
#include "core/room/RoomComponents.h"
#include "media/YouTubePlayer.h"

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

/// The room stays in sight while its popups close.
constexpr auto END_VIEW_DELAY = 2s;

// A reason outside this list gives a null key.
QString messageKey(int reason)
{
    switch (reason) {
    case Constants::KICKED_FROM_ROOM:
        return u"KICKED_FROM_ROOM"_s;
    case Constants::BANNED_FROM_ROOM:
        return u"BANNED_FROM_ROOM"_s;
    case Constants::ROOM_ENDED:
        return u"ROOM_ENDED"_s;
    case Constants::LEFT_ROOM:
        return u"LEFT_ROOM"_s;
    case Constants::RELOGGEDIN:
        return u"PARTY_REENTERED_POST_MESSAGE"_s;
    default:
        return {};
    }
}

} // namespace

EndOfRoom::EndOfRoom(Room &room)
    : m_room(room)
    , m_endTimer(room.oslObj().clock(), END_VIEW_DELAY, Timer::Mode::Once,
                 [this] { emit ended(*m_endRoomInfo); })
{
}

void EndOfRoom::endRoom(int reason, const QString &name)
{
    // Must be asked before m_endRoomInfo is filled, since that is what hasBegun looks at. A second
    // call finds it filled and leaves the timer alone: after a kick at 0 s and an exit at 1 s, the
    // view still comes at 2 s, with the message for leaving.
    if (!hasBegun()) {
        m_endTimer.start();
    }
    m_endRoomInfo = {endMessage(reason, name), endAddress()};

    m_room.oslObj().mySoundManager().stopAllSounds();
    // Null when the room ends before its set-up, for example when the connection is rejected.
    RoomComponents *components = m_room.components();
    if (components) {
        components->myUsersManager.leave();
    }
    m_room.join().close();
    m_room.myConnectionManager().disconnectFromRoom();
    emit m_room.oslObj().connectionEnded();
    // The tools clean up once nothing can reach them from the server any more.
    if (components) {
        components->roomEndingCleanup();
    }
    m_room.oslObj().ui().notices().closeAllPopups();
}

void EndOfRoom::exitRoom()
{
    if (!isOver()) {
        endRoom(Constants::LEFT_ROOM, {});
    }
}

QString EndOfRoom::endMessage(int reason, const QString &name) const
{
    const QString format = m_room.oslObj().getLocalization(u"messages"_s, messageKey(reason));
    // The message is shown as rich text, so markup in a name has to be escaped.
    return formatter::sprintf(format, {Tools::htmlEscape(name)});
}

QString EndOfRoom::endAddress() const
{
    const Ostrelin &oslObj = m_room.oslObj();
    const RoomProperties &properties = oslObj.roomProperties();
    // The marketing page comes first, then the website, then the base URL.
    QString address = properties.endMarketingURL.isEmpty() ? properties.website : properties.endMarketingURL;
    if (address.isEmpty()) {
        return oslObj.baseURL();
    }
    // A video link becomes a player page and returns here, without the user info that other
    // addresses get.
    if (YouTubePlayer::isServiceLink(oslObj.settings(), address)) {
        return YouTubePlayer::playerPageFor(oslObj.settings(), address);
    }
    if (address.endsWith(u'/')) {
        address.chop(1);
    }
    // A bare host gets a scheme. An https address also begins with "http" and stays as it is.
    if (!address.startsWith("http"_L1)) {
        address.prepend("http://"_L1);
    }
    return Tools::addUserInfoAsQueryString(address, oslObj.room().loginInfo);
}
