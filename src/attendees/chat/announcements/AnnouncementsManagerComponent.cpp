/*
 * Shows or hides the announcement window and plays its sound if the room wants one.
 */
#include "attendees/chat/announcements/AnnouncementsManagerComponent.h"

#include "common/AppContext.h"

using namespace Qt::StringLiterals;

AnnouncementsManagerComponent::AnnouncementsManagerComponent(AppContext &oslObj)
    : m_oslObj(oslObj)
    , m_window(oslObj)
{
}

void AnnouncementsManagerComponent::displayAnnouncement(const ChatMessage *announcement)
{
    m_window.setShown(announcement != nullptr);
    // Displaying again while the window is already shown still plays the sound.
    if (announcement && m_oslObj.roomProperties().notifyOnAnnouncement) {
        m_oslObj.playSound(u"DING1"_s, announcement->playNonStop);
    }
}
