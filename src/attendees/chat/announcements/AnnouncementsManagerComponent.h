#pragma once

#include "attendees/chat/announcements/AnnouncementWindow.h"

/// Decides when the announcement window shows, and when it rings.
class AnnouncementsManagerComponent
{
public:
    explicit AnnouncementsManagerComponent(AppContext &oslObj);

    AnnouncementWindow &window() { return m_window; }

    /// Changes what the window holds, and not whether it shows.
    void addMessage(const ChatMessage &message) { m_window.addMessage(message); }
    /// Null hides the window.
    void displayAnnouncement(const ChatMessage *announcement);

private:
    AppContext &m_oslObj;
    AnnouncementWindow m_window;
};
