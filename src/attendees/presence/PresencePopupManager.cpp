/*
 * Opens a window that asks for a sign of presence, and closes it on an answer or when its time is
 * up. The constructor settles the size and whether it is a test; onShow then starts the timer and
 * the sound. The window's name is what keeps a second check from opening beside the first.
 */
#include "attendees/presence/PresencePopupManager.h"

#include "common/AppContext.h"
#include "platform/rtmp/RtmpConnection.h"
#include "ui/UiContext.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

struct PresenceLook
{
    /// Of the stage's longer side.
    double share;
    double leastWidth;
    double fontSize;
};

constexpr PresenceLook SMALL_CHECK{0.6, 300, 14};
constexpr PresenceLook LARGE_CHECK{0.8, 400, 22};
constexpr PresenceLook PLAIN_CHECK{0, 300, 14};
constexpr double LONGEST_SHOW_SECONDS = 24 * 60 * 60;

} // namespace

void PresencePopupManager::pollPresenceManager(UiContext &ui, const Value &info)
{
    // A missing role counts as 0, so that user is asked; role 2 is asked only in a test.
    const bool concernsMe = ui.oslObj().myProfile()["role"].numberOr(0) < 2 || info["test"].toBool();
    if (concernsMe && !ui.popups().find(WINDOW_NAME)) {
        ui.popups().open(std::make_unique<PresencePopupManager>(ui.oslObj(), info)).onShow(info);
    }
}

PresencePopupManager::PresencePopupManager(AppContext &oslObj, const Value &info)
    : BaseMobilePopup(oslObj.clock(), u"Attendees/presence/PresencePopupSkin.qml"_s)
    , m_oslObj(oslObj)
    , m_isTest(info["test"].toBool())
    , m_closeTimer(oslObj.clock(), [this] { closeMe(); })
{
    setName(WINDOW_NAME);
    setTitle(u"Presence Manager"_s);
    setShowHeader(false);
    updateSize(info["size"]);
}

void PresencePopupManager::updateSize(const Value &size)
{
    // Size 0 gives the small look, 1 the large, and anything else the plain one, whose share of 0
    // leaves just the least width.
    const PresenceLook &otherLook = size.looselyEquals(1) ? LARGE_CHECK : PLAIN_CHECK;
    const PresenceLook &look = size.looselyEquals(0) ? SMALL_CHECK : otherLook;
    const QSize stage = m_oslObj.device().screen().stageSize();
    const Constants &constants = m_oslObj.constants();
    setMinWidth(std::max(look.share * std::max(stage.width(), stage.height()),
                         constants.getDPIBasedValue(look.leastWidth)));
    m_fontSize = qRound(constants.getDPIBasedValue(look.fontSize));
}

void PresencePopupManager::onShow(const Value &info)
{
    // Without a showTime, or with a negative one, no timer runs and the window waits for an
    // answer. 2.5 becomes 2500 ms, and 100000 seconds are cut to 86400.
    if (const double showTime = info["showTime"].numberOr(-1); showTime >= 0) {
        m_closeTimer.start(
            std::chrono::milliseconds(qRound64(1000 * std::min(showTime, LONGEST_SHOW_SECONDS))));
    }
    if (info["playAudio"].toBool()) {
        m_oslObj.playSound(u"SOUND_PRESENCE_MANAGER"_s);
    }
}

void PresencePopupManager::answer()
{
    // A test tells the server nothing. Neither does the timer, which calls closeMe directly.
    if (!m_isTest) {
        m_oslObj.nc().call(u"presenceManagerResponse"_s);
    }
    closeMe();
}
