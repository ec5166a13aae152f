/*
 * Follows the room state's "curtain" record: `handleCurtain` lowers the curtain at once, but on
 * raising it stops the music and leaves the rest to the count-down. Both ways end in
 * `toggleCurtain`, which updates the panel and announces the change through `toggled`.
 */
#include "stage/curtain/Curtain.h"

#include "common/AppContext.h"

using namespace Qt::StringLiterals;

Curtain::Curtain(AppContext &oslObj)
    : NavigatorCanvasComponent(oslObj, u"Stage/curtain/CurtainSkin.qml"_s)
    , m_countDown(oslObj.clock())
{
}

bool Curtain::handleCurtain(const Value &value)
{
    if (std::exchange(m_state, value.toBool()) == value.toBool()) {
        return false;
    }
    if (m_state) {
        lower(value["mediaOptions"]);
    } else {
        emit musicChanged({}, false);
        m_countDown.start([this] { toggleCurtain(); });
    }
    return true;
}

void Curtain::lower(const Value &mediaOptions)
{
    const bool hasMusic = mediaOptions["type"].toNumber() == Constants::MEDIATYPE_MUSIC;
    // The saved wish for no music counts only where this curtain allows muting; elsewhere the
    // music plays regardless.
    m_allowsMute = hasMusic && mediaOptions["allowMute"].toBool();
    m_noMusic = m_allowsMute && oslObj().myPreferences().noMusicWithCurtain;
    toggleCurtain();
    if (hasMusic && !m_noMusic) {
        emit musicChanged(mediaOptions["name"].toText(), mediaOptions["loop"].toBool());
    }
}

void Curtain::toggleCurtain()
{
    // Read afresh, since the record may have changed during the count-down: if it says down again
    // when the wait ends, the curtain stays down.
    const Value curtain = oslObj().roomState("curtain");
    const bool down = curtain.toBool();
    if (!curtain["dontHide"].toBool()) {
        m_panelVisible = down;
        if (down) {
            m_curtainText = textFor(curtain);
        }
    }
    emit changed();
    emit toggled(down);
}

QString Curtain::textFor(const Value &curtain) const
{
    // The first text that is not empty wins: the record's, then the room's, then the localized
    // label.
    for (const QString &text : {curtain["text"].toText(), oslObj().roomProperties().eCurtainText}) {
        if (!text.isEmpty()) {
            return text;
        }
    }
    return oslObj().getLocalization(u"labels"_s, u"ECURTAIN_DOWN"_s);
}

void Curtain::setNoMusic(bool noMusic)
{
    m_noMusic = noMusic;
    oslObj().myPreferences().noMusicWithCurtain = noMusic;
    oslObj().savePreferences();
    emit changed();
    emit musicChanged(noMusic ? QString() : oslObj().roomState("curtain")["mediaOptions"]["name"].toText(),
                      true);
}
