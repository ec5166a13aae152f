/*
 * Streams are made on demand, keyed by user id, and adjusted as microphones and cameras change.
 * getMicCam() is the entry for those changes; the streams' status reports come back to
 * onIncomingNSStatus(), which retries failed ones and deals with empty buffers.
 */
#include "media/VoiceManagerComponent.h"

#include "attendees/users/User.h"
#include "attendees/users/UsersManagerComponent.h"
#include "common/AppContext.h"

using namespace Qt::StringLiterals;

namespace {

// So many warnings, of all streams together, pass before the next is worth a line of its own.
constexpr int INSUFFICIENT_BW_LIMIT = 5;

} // namespace

VoiceManagerComponent::VoiceManagerComponent(AppContext &oslObj)
    : m_oslObj(oslObj)
{
}

void VoiceManagerComponent::getMicCam(User &user, DeviceKind kind, bool play, int volume)
{
    KTNetStream *stream = streamOf(user.userID());
    // An existing stream is told about both starting and stopping. Without one, there is nothing
    // to stop, so only a start creates it.
    if (stream) {
        stream->setBuffersAndCheckBW(play);
    } else if (play) {
        stream = &addStream(user);
    } else {
        return;
    }

    // Any kind but the camera alone concerns the voice. An unchanged volume is skipped.
    if (kind != DEVICE_CAM && volume != user.speakingVolume) {
        stream->setHasAudio(volume > 0);
        stream->setNormalVolume(volume);
        user.speakingVolume = volume;
        if (m_oslObj.roomState("curtain").toBool()) {
            // Under the curtain voices are silenced, so a newly set volume must be silenced again.
            stream->resetVolume(false);
        }
    }
    // For the camera the volume serves as an on/off value: above 0 means on. It only tells whether
    // something changed; whether video is shown follows from the profile and from `play`.
    if (kind != DEVICE_MIC && user.showingCamera().toBool() != (volume > 0)) {
        const bool shown = user.profile()["showingCamera"].toBool() && play;
        stream->setHasVideo(shown);
        if (user.profile()["pptVideo"].toBool()) {
            emit pptVideoChanged(user, shown);
        }
        user.manager().updateShowingCamera(user);
    }
}

KTNetStream *VoiceManagerComponent::streamOf(const QString &userID) const
{
    // Gives null for a user without a stream.
    const auto entry = m_incomingNSs.find(userID);
    return entry == m_incomingNSs.end() ? nullptr : entry->second.get();
}

void VoiceManagerComponent::setSpeaker(bool on)
{
    for (const auto &[userID, stream] : m_incomingNSs) {
        stream->resetVolume(on);
    }
}

void VoiceManagerComponent::togglePauseStreams(bool paused)
{
    for (const auto &[userID, stream] : m_incomingNSs) {
        if (stream->user().isRecast() && stream->user().streaming) {
            stream->setPaused(paused);
        }
    }
}

void VoiceManagerComponent::recastSeekComplete(double position)
{
    for (const auto &[userID, stream] : m_incomingNSs) {
        if (stream->user().isRecast() && stream->user().streaming) {
            stream->playStreamAt(position);
        }
    }
}

KTNetStream &VoiceManagerComponent::addStream(User &user)
{
    KTNetStream &stream =
        *(m_incomingNSs[user.userID()] = std::make_unique<KTNetStream>(m_oslObj, *this, user));
    // The captured reference is good for as long as the connection, which ends when the stream is
    // destroyed.
    connect(&stream, &MediaStream::statusReported, this,
            [this, &stream](const NetStatus &status) { onIncomingNSStatus(stream, status); });
    return stream;
}

void VoiceManagerComponent::onIncomingNSStatus(KTNetStream &stream, const NetStatus &status)
{
    const User &user = stream.user();
    m_oslObj.addLog(u"[VoiceManager] status: %1 userID = %2"_s.arg(status.code, user.userID()));
    if (status.isError()) {
        m_oslObj.addLog("[VoiceManager] An error has occurred: "_L1 + status.code);
        // Streams of recorded users are not retried.
        if (!user.isRecast()) {
            m_oslObj.addLog(u"[VoiceManager] Attempting to reconnect to stream %1."_s.arg(user.userID()));
            stream.retry();
        }
    }

    if (status.code == streamcode::BUFFER_EMPTY) {
        stream.checkEmptyBuffer();
    } else if (status.code == streamcode::INSUFFICIENT_BANDWIDTH
               && ++m_insufficientBWCount > INSUFFICIENT_BW_LIMIT) {
        // The count rises only for this status, as the code is compared first. With a limit of 5,
        // the 6th, 12th and 18th warnings are logged.
        m_oslObj.addLog(u"[VoiceManager] Received insufficient bandwidth event."_s);
        m_insufficientBWCount = 0;
    }
}
