/*
 * Routes one changed key of the room state to its handler through a static hash of function
 * pointers. processRoomStateChange packs the room, its components and the new value into a
 * KeyChange that lives for that one call, and the handler either acts at once or has the clock run
 * its work later. Handlers for tools that a room may lack test the pointer first. The list of
 * handled keys comes from the same hash, so a new entry is enough to extend both.
 */
#include "core/room/RoomStateDispatch.h"

#include "common/Sprintf.h"
#include "core/Ostrelin.h"
#include "core/room/Room.h"
#include "core/room/RoomComponents.h"

using namespace Qt::StringLiterals;

namespace dispatch {

namespace {

// Holds references only and ends when the handler returns. Work put off to a later moment must
// take the component it needs out of the change and must not capture the change itself.
struct KeyChange
{
    Ostrelin &oslObj;
    Room &room;
    RoomComponents &components;
    /// Undefined when the key is deleted.
    const Value &value;
    // Tells a deleted key from one set to false. The collapse keys and qnaSession look at this
    // flag alone, so for them a key that is present with the value false still counts as on.
    bool deleted;

    ChatManagerComponent &chat() const { return components.myChatManager; }
    ImagesManagerComponent &stage() const { return components.myImagesManager; }
};

using Change = const KeyChange &;

/// Runs the operation if the room has the tool.
template <typename Tool>
void tell(const std::unique_ptr<Tool> &tool, void (Tool::*operation)())
{
    // The pointer is null in a room without the tool, and the change is then ignored.
    if (tool) {
        std::invoke(operation, *tool);
    }
}

/// Waits for the rest of the change list, which may also change the layout.
void changeTabLater(Change change, void (ImagesManagerComponent::*changeTab)(const QString &))
{
    // The bound call holds the stage, not the change, which no longer exists when the clock runs
    // it.
    change.oslObj.clock().callLater(&change.stage(), std::bind_front(changeTab, &change.stage(), QString()));
}

// Looks up the text for messageKey in the section "messages", puts the parameter into its
// placeholder and files the notice under the given id.
void addRoomNotice(Change change, const QString &messageKey, const Value &parameter, const QString &id)
{
    const QString format = change.oslObj.getLocalization(u"messages"_s, messageKey);
    change.chat().addNotice(formatter::sprintf(format, {parameter}), Constants::ROOM_NOTICE, id);
}

void onAttendeeChatDisabled(Change change)
{
    change.chat().setTextEntryState();
    // The value is compared as a number: 1 announces "disabled", 0 announces "enabled". The text
    // entry has been brought up to date before the notice appears.
    addRoomNotice(change, u"ATTENDEE_CHAT_DISABLED"_s, change.value.toNumber() > 0 ? "disabled" : "enabled",
                  u"AttendeeChatDisabled"_s);
}

void onPrivatized(Change change)
{
    // The moderator's flag is read when the change arrives, so a later change of role does not
    // repeat this call.
    change.chat().handlePrivatized(change.value.toBool(), change.oslObj.room().iAmModerator);
}

/// Only nothing or false leave the notes on screen; any other value is new notes, if unreadable ones.
void onNotes(Change change)
{
    // A deleted key arrives as an undefined value and so leaves the notes as they are. The value
    // true passes the test and reaches update.
    const bool leavesTheNotes = change.value.isNothing() || (change.value.isBool() && !change.value.toBool());
    if (change.stage().myNotes && !leavesTheNotes) {
        change.stage().myNotes->update(change.value);
    }
}

void onProjectionInfo(Change change)
{
    const auto &liveImage = change.stage().myLiveImage;
    // Anything but a record, a deletion included, means that the projection is over. The flag is
    // cleared even in a room without a live image.
    if (!change.value.isRecord()) {
        change.oslObj.room().projectionPreviouslyStarted = false;
        tell(liveImage, &LiveImageComponent::disconnect);
    } else if (liveImage && (!change.value["attendee"].toBool() || change.oslObj.room().iAmPresenter)) {
        // With "attendee" false each client that has a live image connects; with "attendee" true
        // only the presenter does. For the others nothing happens, and an existing connection is
        // left alone.
        liveImage->connect();
    }
}

void onPopupHTMLInfo(Change change)
{
    const Value &page = change.value;
    change.oslObj.showHTMLIFrame(page["url"].toText(), page["location"].toText(), page["wRatio"].toNumber(),
                                 page["hRatio"].toNumber());
}

void onRecastPaused(Change change)
{
    // Deleting the key during a live session must not touch the replay. In the other play modes
    // the deletion goes through, with whatever boolean the undefined value gives.
    if (!change.deleted || change.oslObj.room().playMode != Constants::PLAY_LIVE) {
        change.room.replay().pauseRecast(change.value.toBool());
    }
}

void onRecordInfo(Change change)
{
    RoomFacts &facts = change.oslObj.room();
    // Judged by the value and not by the deleted flag, so a key set to something other than a
    // record is treated like a deletion.
    const bool deleted = !change.value.isRecord();
    // A new record is set up when no recording is known yet or in PLAY_SINGLE. In another mode
    // with a recordID already present, a further record changes nothing here.
    if (deleted || facts.recordID.isEmpty() || facts.playMode == Constants::PLAY_SINGLE) {
        change.room.replay().setupRecastEnvironment(deleted);
    }
    if (deleted) {
        // Reset after the call above, which therefore still finds the old position in the room
        // facts.
        facts.initialRecastPosition = 0;
    }
}

void onRoomActive(Change change)
{
    // A personal replay does not depend on the room being active: neither the alert nor the text
    // entry is touched.
    if (change.oslObj.invocation().isPersonalReplay()) {
        return;
    }
    Notices &notices = change.oslObj.ui().notices();
    if (change.value.toBool()) {
        notices.removeAlert();
    } else {
        notices.setAlert(change.oslObj.getLocalization(u"alerts"_s, u"ROOM_NOT_ACTIVE"_s));
    }
    // Needed after both branches, as the chat's text entry is refreshed when the room opens and
    // when it closes.
    change.chat().setTextEntryState();
}

void onRoomClosingSoon(Change change)
{
    constexpr double MINUTES_AFTER_A_REPLAY = 4;
    const int playMode = change.oslObj.room().playMode;
    if (playMode == Constants::PLAY_SINGLE) {
        return;
    }
    // A live room with closeRoomAfter at 10 announces 10 minutes, while a replay in a mode other
    // than PLAY_SINGLE announces 4. PLAY_SINGLE has already returned without a notice.
    const double minutes = playMode == Constants::PLAY_LIVE ? change.oslObj.roomProperties().closeRoomAfter
                                                            : MINUTES_AFTER_A_REPLAY;
    // The two notices carry different ids, so each is filed on its own.
    if (change.value.toBool()) {
        addRoomNotice(change, u"ROOM_CLOSING"_s, minutes, u"ClosingRoom"_s);
    } else {
        addRoomNotice(change, u"ROOM_REMAINING_OPEN"_s, minutes, u"RoomRemainingOpen"_s);
    }
}

void onRunningInstantPoll(Change change)
{
    InstantPollPopup &poll = change.components.myInstantPoll;
    // The lambda captures the poll itself, which belongs to the room's components, because the
    // change is gone by the time the clock calls it.
    change.oslObj.clock().callLater(&poll, [&poll] { poll.showInstantPoll(); });
}

// Built once, on first use, and shared by all rooms. The entries are plain function pointers, so a
// lambda here cannot capture anything; whatever a handler needs must come in through the change.
const QHash<QString, void (*)(Change)> &keyHandlers()
{
    // clang-format off
    static const QHash<QString, void (*)(Change)> handlers{
        {u"announcement"_s, [](Change c) { c.chat().displayAnnouncement(c.value); }},
        {u"attendeeChatDisabled"_s, onAttendeeChatDisabled},
        {u"cobrowserInfo"_s, [](Change c) { tell(c.stage().myCobrowser, &CobrowserComponent::loadPage); }},
        {u"collapseChatArea"_s, [](Change c) { c.room.layout().collapseChat(!c.deleted); }},
        {u"collapseRightSide"_s, [](Change c) { c.room.layout().collapseLeftContainer(!c.deleted); }},
        {u"curtain"_s, [](Change c) { c.stage().myCurtain()->handleCurtain(c.value); }},
        {u"imageTabsLayout"_s, [](Change c) { c.stage().setNewLayout(); }},
        {u"imagesTabNavigator2ID"_s, [](Change c) { changeTabLater(c, &ImagesManagerComponent::changeImageTab2); }},
        {u"imagesTabNavigatorID"_s, [](Change c) { changeTabLater(c, &ImagesManagerComponent::changeImageTab); }},
        {u"instantPollResults"_s, [](Change c) { c.components.myInstantPoll.showInstantPollResults(); }},
        {u"movieInfo"_s, [](Change c) { tell(c.stage().myMoviePlayer, &MoviePlayerComponent::initHandleMovie); }},
        {u"mp_mouse"_s, [](Change c) { tell(c.stage().myMoviePlayer, &MoviePlayerComponent::handleMouseMove); }},
        {u"notes"_s, onNotes},
        {u"playBGMusic"_s, [](Change c) { c.oslObj.mySoundManager().playBGMusic(); }},
        {u"popupHTMLInfo"_s, onPopupHTMLInfo},
        {u"privatized"_s, onPrivatized},
        {u"projectionInfo"_s, onProjectionInfo},
        {u"qnaSession"_s, [](Change c) { c.chat().addQnAChatsContainer(!c.deleted); }},
        {u"radioUrl"_s, [](Change c) { c.oslObj.mySoundManager().playRadio(); }},
        {u"recastPaused"_s, onRecastPaused},
        {u"recordInfo"_s, onRecordInfo},
        {u"roomActive"_s, onRoomActive},
        {u"roomClosingSoon"_s, onRoomClosingSoon},
        {u"runningInstantPoll"_s, onRunningInstantPoll},
        {u"ss_curLocation"_s, [](Change c) { tell(c.stage().mySlideShow, &SlideShowComponent::goToLocation); }},
        {u"ss_fileInfo"_s, [](Change c) { tell(c.stage().mySlideShow, &SlideShowComponent::loadPPT); }},
    };
    // clang-format on
    return handlers;
}

} // namespace

void processRoomStateChange(Room &room, const QString &key, const Value &value, bool deleted)
{
    // For an unknown key the hash returns a null pointer, which ends the matter without an error.
    if (const auto handler = keyHandlers().value(key)) {
        // The components are dereferenced without a test, which is why the room must be set up
        // before a handled key arrives.
        handler({room.oslObj(), room, *room.components(), value, deleted});
    }
}

QStringList handledKeys()
{
    // A hash has no fixed order, so callers must not rely on the order of this list.
    return keyHandlers().keys();
}

} // namespace dispatch
