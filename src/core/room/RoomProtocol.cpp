/*
 * Builds the table that ties the name of each server call to the code that answers it. Handlers
 * reach the client through the room and look up the components afresh at each call, so the table
 * can be built before there are any. Calls that need components go through one wrapper that drops
 * them while there are none; the rest run at any stage. The table keeps references to the room and
 * the client object, so it must not be used after either is gone.
 */
#include "core/room/RoomProtocol.h"

#include "attendees/presence/PresencePopupManager.h"
#include "core/Ostrelin.h"
#include "core/room/Room.h"
#include "core/room/RoomComponents.h"

using namespace Qt::StringLiterals;

namespace protocol {

namespace {

using Arguments = const CallArguments &;

/// Meant for other clients of the same protocol.
constexpr std::array CALLS_WITHOUT_EFFECT{"close",
                                          "closePMSession",
                                          "highlightComponent",
                                          "mediaFileMissing",
                                          "modifyRoomLayout",
                                          "notifyNewSharedFolderFiles",
                                          "onBWDone",
                                          "orvexDropped",
                                          "qnaAnswers",
                                          "recastMissing",
                                          "recastSeek",
                                          "removeRecastWindow",
                                          "setPMTypingState",
                                          "updateConfBridgeInfo",
                                          "updateMouseClick",
                                          "updateRecastTrack",
                                          "updateTimer"};

void moveToNewVS(Room &room, Arguments arguments)
{
    // The count is 0 while there are no components, so the server can move the client to another
    // server before the room is set up.
    const int numberOfUsers = room.components() ? room.components()->myUsersManager.numOfUsers() : 0;
    room.myConnectionManager().moveToNewVS(arguments[0].toText(), arguments[1].toText(), numberOfUsers);
}

// A theme that is not a record leaves the present colours alone.
void setThemeFromServer(Ostrelin &oslObj, const Value &theme)
{
    if (theme.isRecord()) {
        // The cast keeps the bits of a signed number: -1 becomes 0xFFFFFFFF, so a colour whose top
        // bit is set survives the trip through a signed type.
        const auto color = [&](const char *field) { return static_cast<QRgb>(theme[field].toInt32()); };
        oslObj.ui().theme().setColors({color("color1"), color("color2"), color("color3")});
    }
}

void updateEndMarketingURL(Ostrelin &oslObj, const QString &address)
{
    // The properties are replaced as a whole, so the change is made to a copy; the other
    // properties keep their values.
    RoomProperties properties = oslObj.roomProperties();
    properties.endMarketingURL = address;
    oslObj.setRoomProperties(std::move(properties));
}

void updateLostConnectionProfile(Ostrelin &oslObj)
{
    // The profile goes out complete, filed under the attendee's own userID in users_so, and
    // reflects its state at the moment of the call.
    oslObj.nc().call(u"setProperty"_s, {"users_so", oslObj.myProfile()["userID"], oslObj.myProfile(), true});
}

void vncData(RoomComponents &components, Arguments arguments)
{
    // Data for a room without the live image tool is dropped here; the wrapper in serverCalls
    // checks for the components, not for single tools.
    if (const auto &liveImage = components.myImagesManager.myLiveImage) {
        liveImage->vncData(arguments[0].toBytes(), arguments[1].toBool(), arguments[2].toInt32());
    }
}

} // namespace

// Whether a call is wrapped in inRoom decides what happens early in a stay. setupRoom, endRoom and
// moveToNewVS are not, so they run even when the room has no components; a new handler that
// touches components belongs inside the wrapper.
CallTable serverCalls(Room &room)
{
    // The handlers capture room and oslObj by reference. Both are themselves references, so the
    // handlers reach the objects behind them and stay valid after this function returns. A true
    // local variable captured in the same way would dangle.
    Ostrelin &oslObj = room.oslObj();
    // A call that needs the room's components is ignored until there are some.
    const auto inRoom = [&room](auto handler) {
        // The handler is copied into the wrapper because the parameter of inRoom ends with that
        // call. The components are fetched at each server call, never stored, so the wrapper
        // notices when they appear or go.
        return [&room, handler](Arguments arguments) {
            if (RoomComponents *components = room.components()) {
                handler(*components, arguments);
            }
        };
    };
    using Components = RoomComponents &;

    // clang-format off
    CallTable calls{
        {"addMessage", inRoom([](Components c, Arguments a) { c.myChatManager.addMessage(a[0]); })},
        {"connectToSOs", inRoom([&](Components, Arguments a) { room.join().connectToSOs(a[0]); })},
        {"endRoom", [&](Arguments a) { room.end().endRoom(a[0].toInt32(), a[1].toText()); }},
        {"instantPollVoted", inRoom([](Components components, Arguments a) {
            components.myUsersManager.instantPollVoted(a[0].toText(), a[1].toNumber()); })},
        {"moveToNewVS", [&](Arguments a) { moveToNewVS(room, a); }},
        {"onBWCheck", [] { return 0; }},
        {"onUserListCreated", [&] { oslObj.handleComponentReady(u"usersmgr"_s); }},
        {"playAudioChat", [&](Arguments a) { oslObj.mySoundManager().playStream(a[0].toText()); }},
        {"playSoundFX", [&](Arguments a) { oslObj.mySoundManager().playSoundFX(a[0].toNumber()); }},
        {"pollPresenceManager", [&](Arguments a) { PresencePopupManager::pollPresenceManager(oslObj.ui(), a[0]); }},
        {"qnaAnswer", inRoom([](Components c, Arguments a) { c.myChatManager.qnaAnswer(a[0]); })},
        {"qnaStatus", inRoom([](Components c, Arguments a) { c.myChatManager.qnaStatus(a[0].toNumber(), a[1].toNumber()); })},
        {"recastSeekComplete", inRoom([&](Components, Arguments a) { room.replay().recastSeekComplete(a[0].numberOr(0)); })},
        {"recastStarted", inRoom([&](Components, Arguments) { room.replay().recastStarted(); })},
        {"removeMessages", inRoom([](Components c, Arguments a) { c.myChatManager.removeMessages(a[0], a[1].toInt32()); })},
        {"setThemeFromServer", [&](Arguments a) { setThemeFromServer(oslObj, a[0]); }},
        {"setupRoom", [&](Arguments a) { room.setupRoom(a[0]); }},
        {"updateEndMarketingURL", inRoom([&](Components, Arguments a) { updateEndMarketingURL(oslObj, a[0].toText()); })},
        {"updateLostConnectionProfile", [&] { updateLostConnectionProfile(oslObj); }},
        {"updateQnAQuestionNo", inRoom([](Components c, Arguments a) {
            c.myChatManager.updateQnAQuestionNo(a[0].toNumber(), a[1].toNumber()); })},
        {"vncData", inRoom(vncData)},
    };
    // clang-format on
    for (const char *name : CALLS_WITHOUT_EFFECT) {
        // The empty handler gives each of these names an entry of its own in the table, with no
        // effect on the room.
        calls.add(name, [] {});
    }
    return calls;
}

} // namespace protocol
