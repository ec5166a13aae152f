#include "attendees/chat/announcements/AnnouncementWindow.h"

#include "common/AppContext.h"

using namespace Qt::StringLiterals;

AnnouncementWindow::AnnouncementWindow(AppContext &oslObj)
    : SkinnedComponent(u"Attendees/chat/announcements/AnnouncementWindowSkin.qml"_s)
    , m_oslObj(oslObj)
{
}

void AnnouncementWindow::addMessage(const ChatMessage &message)
{
    m_text = message.text;
    m_backgroundColor = message.bgcolor.isValid() ? message.bgcolor : QColor(Qt::white);
    m_fontSize = qRound(m_oslObj.constants().fontSizes.at(m_oslObj.myPreferences().chatFontSize));
    emit messageChanged();
}

void AnnouncementWindow::setShown(bool shown)
{
    if (std::exchange(m_isShown, shown) == shown) {
        return;
    }
    if (!shown) {
        m_oslObj.stopLoop();
    }
    emit shownChanged();
}
