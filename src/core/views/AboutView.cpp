/*
 * Connects the About screen to the preferences, the settings and the log, keeping no copy of any
 * of them. The setters write straight into the shared preferences and save them; the properties
 * refresh when the preferences manager reports a change.
 */
#include "core/views/AboutView.h"

#include "common/AppContext.h"

using namespace Qt::StringLiterals;

namespace {

constexpr qsizetype SHOWN_LOG_CHARACTERS = 50'000;

} // namespace

AboutView::AboutView(AppContext &oslObj)
    : ClientView(oslObj, u"views/AboutViewSkin.qml"_s)
{
    connect(&oslObj.preferencesManager(), &PreferencesManager::changed, this, &AboutView::settingsChanged);
    connect(&oslObj.log(), &Log::changed, this, &AboutView::logTextChanged);
}

QString AboutView::aboutText() const
{
    // Escaped because the address goes into HTML twice, as the target and as the label. The label
    // is what follows the last "://", or the whole address if there is none.
    const QString website = oslObj().settings().website().toHtmlEscaped();
    return uR"(Visit <a href="%1">%2</a> for more information.)"_s.arg(website,
                                                                       website.section("://"_L1, -1));
}

QString AboutView::version()
{
    return Device::versionNumber();
}

bool AboutView::audioNotifications() const
{
    return oslObj().myPreferences().audioNotifications;
}

void AboutView::setAudioNotifications(bool on)
{
    oslObj().myPreferences().audioNotifications = on;
    oslObj().savePreferences();
}

int AboutView::chatFontSize() const
{
    return oslObj().myPreferences().chatFontSize;
}

void AboutView::setChatFontSize(int index)
{
    oslObj().myPreferences().chatFontSize = index;
    oslObj().savePreferences();
}

QString AboutView::logText() const
{
    const QString &log = oslObj().log().text();
    // With 50,300 characters the cut is 300, and the text starts after the first line break at or
    // beyond that position, so no line is shown in part. If no line break follows, indexOf gives
    // -1 and the whole log is returned.
    const qsizetype cut = log.size() - SHOWN_LOG_CHARACTERS;
    return cut <= 0 ? log : log.sliced(log.indexOf(u'\n', cut) + 1);
}
