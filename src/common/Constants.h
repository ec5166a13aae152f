#pragma once

#include <QtGlobal>

#include <array>
#include <chrono>

class ScreenFacts;

/// The numbers that the room's protocol and the client's floors share, and the rules that scale a size.
///
/// A size is scaled either by the screen's density, and keeps its physical size, or by the stage, and keeps
/// its share of the screen. Phones get one and a half times the share that tablets get.
class Constants
{
public:
    // Why a room ended.
    static constexpr int KICKED_FROM_ROOM = 101;
    static constexpr int BANNED_FROM_ROOM = 102;
    static constexpr int NO_MORE_OPERATORS = 103;
    static constexpr int ROOM_ENDED = 104;
    static constexpr int LEFT_ROOM = 105;
    static constexpr int RELOGGEDIN = 106;

    // The type of a chat message.
    static constexpr int GENERAL_CHAT = 0;
    static constexpr int ANNOUNCEMENT_CHAT = 1;
    static constexpr int CUSTOM_CHAT = 2;
    static constexpr int QNA_CHAT = 5;
    static constexpr int PRIVATE_CHAT = 10;
    static constexpr int ROOM_NOTICE = QNA_CHAT;

    // The mark of a chat row.
    static constexpr int MSGIMG_NONE = 0;
    static constexpr int MSGIMG_NEW = 1;
    static constexpr int MSGIMG_Q = 2;
    static constexpr int MSGIMG_RESPONSE = 3;
    static constexpr int MSGIMG_ANSWERED = 4;
    static constexpr int MSGIMG_FORWARDED = 5;
    static constexpr int MSGIMG_LOCKED = 6;

    // The kind of a picture at the service's image page.
    static constexpr int COMPANY_KTIMAGE = 1;
    static constexpr int BANNER_KTIMAGE = 2;
    static constexpr int MARKETING_KTIMAGE = 3;
    static constexpr int USER_KTIMAGE = 5;

    // The play mode.
    static constexpr int PLAY_LIVE = 0;
    static constexpr int PLAY_SINGLE = 1;
    static constexpr int PLAY_GROUP = 2;

    // What plays while the curtain is down.
    static constexpr int MEDIATYPE_NONE = 0;
    static constexpr int MEDIATYPE_MUSIC = 1;
    static constexpr int MEDIATYPE_MOVIE = 2;
    static constexpr int MEDIATYPE_YOUTUBE = 3;

    static constexpr std::chrono::milliseconds RECONNECTION_INTERVAL{4000};
    static constexpr int MAX_NB_CHAT_LINES = 1000;
    static constexpr int CHAT_PERCENT_HEIGHT = 58;

    explicit Constants(const ScreenFacts &screen);

    double getDPIBasedValue(double value) const;
    double getResolutionHBasedValue(double value) const;
    double getResolutionWBasedValue(double value) const;
    double getResolutionBasedFontValue(double size) const { return getResolutionHBasedValue(size); }

private:
    double phoneFactor() const;

    const ScreenFacts &m_screen;

public:
    // Scaled by the stage as it is when this object is made; a rotation does not change them.
    const double BUTTON_HEIGHT = getResolutionHBasedValue(40);
    const double BUTTON_FONT_SIZE = getDPIBasedValue(14);
    const double VIEW_ACTIONBAR_HEIGHT = getResolutionHBasedValue(60);
    const double MAIN_VIEW_LEFT_CONTAINER_WIDTH = getResolutionWBasedValue(210);
    /// Small, medium and large, by the preference chatFontSize.
    const std::array<double, 3> fontSizes{getResolutionBasedFontValue(14), getResolutionBasedFontValue(20),
                                          getResolutionBasedFontValue(24)};
};
