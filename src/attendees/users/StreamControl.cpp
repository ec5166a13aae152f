/*
 * Turns changes of profile fields into starts and stops of other users' streams. handleUserChanges
 * picks the reaction; the reactions first fetch from the shared object what they depend on, then
 * meet in handleStreamChange, which drops requests that are held back or change nothing and passes
 * the rest to UserStreams. The field that changed has to be in the profile by then, because the
 * decisions read the profile and not only the value passed in.
 */
#include "attendees/users/StreamControl.h"

#include "attendees/users/User.h"
#include "common/AppContext.h"
#include "platform/rtmp/RemoteSharedObject.h"

using namespace Qt::StringLiterals;

StreamControl::StreamControl(AppContext &oslObj, const RemoteSharedObject &users_so, UserStreams &streams)
    : m_oslObj(oslObj)
    , m_users_so(users_so)
    , m_streams(streams)
{
}

void StreamControl::handleUserChanges(const QString &field, const Value &value, User &user)
{
    // A merge reports a nested field by its own name, so a camera that moves arrives here as "xr"
    // or "yr", not as "showingCamera".
    static const QStringList placementFields{u"sizeAndPos"_s, u"height"_s, u"width"_s, u"xr"_s, u"yr"_s};

    // Speaking or camera changes of a user who is off air fall through without effect;
    // onOffAirChange makes up for them from the profile once offAir is cleared.
    if (field == "recastStreamID"_L1) {
        onSegmentChange(user);
    } else if (field == "speaking"_L1 && isOnAir(user)) {
        onSpeakingChange(user, value.toBool());
    } else if (field == "showingCamera"_L1 && isOnAir(user)) {
        onShowingCameraChange(user, value.toBool());
    } else if (field == "offAir"_L1) {
        onOffAirChange(user, value.toBool());
    } else if (placementFields.contains(field)) {
        updateShowingCamera(user);
    }
}

void StreamControl::updateShowingCamera(User &user) const
{
    const Value camera = user.profile()["showingCamera"];
    user.setShowingCamera(camera.toBool() && isOnAir(user) ? camera : Value());
}

void StreamControl::release(User &user)
{
    if (user.streaming) {
        // Forced, because the profile may still say that the user speaks or shows a camera.
        handleStreamChange(user, UserStreams::DEVICE_BOTH, false, true);
    }
    m_streams.removeStream(user.userID());
}

bool StreamControl::isOnAir(const User &user) const
{
    // A moderator still receives live users who are off air, but not recast ones.
    return !user.profile()["offAir"].toBool() || (!user.isRecast() && m_oslObj.room().iAmModerator)
           || user.isMe();
}

bool StreamControl::isPhoneCaller() const
{
    const Value caller = m_oslObj.roomState("phoneStatus")["callerUserID"];
    return !caller.isNothing() && caller.looselyEquals(m_oslObj.myProfile()["userID"]);
}

bool StreamControl::isHeldBack(const User &user, bool start) const
{
    // recastOnly holds back starts and stops alike. While this attendee is the phone caller, a
    // stop is held back but a start goes through.
    if (user.isLiveOrvex()) {
        return user.profile()["recastOnly"].toBool() || (!start && isPhoneCaller());
    }
    return user.isRecast() && m_oslObj.room().playMode != Constants::PLAY_LIVE
           && m_oslObj.roomState("recastPaused").toBool();
}

// The merge may not have reached the field yet when a reaction needs it.
void StreamControl::copyFromSlot(User &user, const QString &field) const
{
    if (const Value slot = m_users_so.data()[user.userID()]; slot.isRecord()) {
        // This write is reported like any other if the value differs, so it can set off a reaction
        // of its own before the caller goes on.
        user.setProfileField(field, slot[field]);
    }
}

// Restarts on the new segment just what was running: a user seen but not heard gets DEVICE_CAM. If
// nothing was running, there is nothing to move.
void StreamControl::onSegmentChange(User &user)
{
    const bool isHeard = user.speakingVolume != 0;
    const bool isSeen = user.showingCamera().toBool();
    if (!isHeard && !isSeen) {
        return;
    }
    const auto kindIfHeard = isSeen ? UserStreams::DEVICE_BOTH : UserStreams::DEVICE_MIC;
    const auto kind = isHeard ? kindIfHeard : UserStreams::DEVICE_CAM;
    // The stop is forced, or a camera that the profile still shows would stay on the old segment.
    handleStreamChange(user, kind, false, true);
    // handleStreamChange compares with the shown camera, so a camera left in place would make the
    // restart look like no change.
    if (!user.streaming) {
        user.setShowingCamera({});
    }
    handleStreamChange(user, kind, true);
}

void StreamControl::onOffAirChange(User &user, bool offAir)
{
    // For these users isOnAir holds whatever offAir says, so their streams stay as they are.
    if (user.isMe() || (!user.isRecast() && m_oslObj.room().iAmModerator)) {
        return;
    }
    if (user.profile()["speaking"].toBool()) {
        onSpeakingChange(user, !offAir);
    }
    if (user.profile()["showingCamera"].toBool()) {
        onShowingCameraChange(user, !offAir);
    }
}

void StreamControl::onSpeakingChange(User &user, bool on)
{
    if (user.isRecast()) {
        copyFromSlot(user, u"recastStreamID"_s);
        copyFromSlot(user, u"recastStreamStartTimes"_s);
    } else if (user.isLiveOrvex()) {
        // isHeldBack reads recastOnly, so it must be current before the stream change below.
        copyFromSlot(user, u"recastOnly"_s);
        if (m_oslObj.room().iAmPresenter && !m_oslObj.roomProperties().dontMuteOrvexForOps
            && m_oslObj.roomState("phoneStatus").toBool() && !isPhoneCaller()) {
            // While somebody else holds the line the bridge is muted; nothing here unmutes it.
            user.muted = true;
        }
    }
    handleStreamChange(user, UserStreams::DEVICE_MIC, on);
}

void StreamControl::onShowingCameraChange(User &user, bool on)
{
    if (user.isRecast()) {
        copyFromSlot(user, u"recastStreamID"_s);
    }
    handleStreamChange(user, UserStreams::DEVICE_CAM, on);
}

void StreamControl::handleStreamChange(User &user, UserStreams::DeviceKind kind, bool start, bool forcedStop)
{
    m_oslObj.addLog(u"in handleStreamChange id = %1 st = %2"_s.arg(user.userID(), Value(start).toText()));
    const int level = start ? 1 : 0;
    // A request counts only if it alters something: starting the microphone at volume 1 does
    // nothing, while at volume 0 it goes on.
    const bool changesVoice = kind != UserStreams::DEVICE_CAM && level != user.speakingVolume;
    const bool changesCamera = kind != UserStreams::DEVICE_MIC && start != user.showingCamera().toBool();
    if (user.isMe() || isHeldBack(user, start) || !(changesVoice || changesCamera)) {
        return;
    }
    const bool hasMedia = user.profile()["speaking"].toBool() || user.profile()["showingCamera"].toBool();
    // When a user stops speaking but the profile still shows a camera, this passes true with level
    // 0. A forced stop passes false whatever the profile holds.
    m_streams.getMicCam(user, kind, isOnAir(user) && hasMedia && !forcedStop, level);
}
