/*
 * Derives what a list row shows from its user's profile, camera and speech. Setting a user or
 * receiving its change signal leads to one refresh, which may fetch the picture, starts or stops
 * the waves, and then announces the change so that the getters are read again. Without a user,
 * profile fields read as nothing, and the getters fall back to defaults.
 */
#include "attendees/users/UserListRowRenderer.h"

#include "attendees/users/UsersManagerComponent.h"
#include "common/AppContext.h"
#include "common/Assets.h"
#include "ui/theme/StyleSheet.h"

using namespace std::chrono_literals;

namespace {

constexpr auto WAVES_INTERVAL = 400ms;
constexpr int WAVES_STEPS = 3;

/// From status 1 on.
constexpr std::array STATUS_ICONS{Assets::STATUS_BUSY,  Assets::STATUS_AWAY,  Assets::STATUS_RAISED,
                                  Assets::STATUS_BORED, Assets::STATUS_HAPPY, Assets::STATUS_LAUGHING,
                                  Assets::STATUS_YES,   Assets::STATUS_NO};

} // namespace

void UserListRowRenderer::setUser(User *user)
{
    if (m_user) {
        m_user->disconnect(this);
    }
    setWaves(false);
    m_user = user;
    if (user) {
        connect(user, &User::changed, this, &UserListRowRenderer::followUser);
    }
    followUser();
}

void UserListRowRenderer::followUser()
{
    // A true field implies a user, so the pointer needs no check of its own.
    if (field("hasPicture").toBool() && state() != Hidden) {
        m_user->fetchImage();
    }
    setWaves(m_user && m_user->actuallySpeaking());
    const bool videoDetached = m_user && m_user->showingCamera()["videoDetached"].toBool();
    // Only the step from attached to detached asks for the window; further changes while detached
    // stay silent.
    if (!std::exchange(m_videoDetached, videoDetached) && videoDetached) {
        emit expandVideo();
    }
    emit changed();
}

UserListRowRenderer::State UserListRowRenderer::state() const
{
    if (field("isConferenceBridge").toBool() || field("waitingForAudioSelection").toBool()) {
        return Hidden;
    }
    if (m_user && m_user->showingCamera().toBool()) {
        return m_videoDetached ? Default : ShowingVideo;
    }
    return field("hasPicture").toBool() ? ShowingPicture : Default;
}

QColor UserListRowRenderer::nameColor() const
{
    // Nothing here means no role or no user, so the other branch can use the pointer.
    return field("role").isNothing() ? QColor(Qt::red)
                                     : stylesheet::nameColor(Value(m_user->role()).toInt32());
}

QString UserListRowRenderer::userIcon() const
{
    const int status = field("status").toInt32();
    if (status == 0) {
        return m_user && m_user->role() > 1 ? Assets::PRESENTER_ICON : Assets::ATTENDEE_ICON;
    }
    // Status 3 takes index 2, the raised icon; 9 or -1 gives an empty string.
    return status > 0 && status <= std::ssize(STATUS_ICONS) ? STATUS_ICONS.at(status - 1) : QString();
}

QColor UserListRowRenderer::voteColor() const
{
    return stylesheet::voteColor(std::max(vote(), 1));
}

MediaStream *UserListRowRenderer::stream() const
{
    return state() == ShowingVideo && !m_user->isMe() ? m_user->manager().streamOf(*m_user) : nullptr;
}

void UserListRowRenderer::setWaves(bool on)
{
    if (!on) {
        m_waves.reset();
        // Speech that continues leaves the running timer alone, so repeated changes do not restart
        // the cycle 0, 1, 2, 0.
        setWavesStep(0);
    } else if (!m_waves) {
        m_waves.emplace(m_user->manager().oslObj().clock(), WAVES_INTERVAL, Timer::Mode::Repeating,
                        [this] { setWavesStep((m_wavesStep + 1) % WAVES_STEPS); });
        m_waves->start();
    }
}

void UserListRowRenderer::setWavesStep(int step)
{
    if (std::exchange(m_wavesStep, step) != step) {
        emit wavesStepChanged();
    }
}
