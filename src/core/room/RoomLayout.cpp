/*
 * Works out how the users list, the chat and the stage share the main view. Setters store the chat
 * size, percentages, width and keyboard state, and the share methods turn them into fractions on
 * request. Each setter ends in the changed signal, which also follows the room properties, because
 * the stage depends on their image tabs.
 */
#include "core/room/RoomLayout.h"

#include "common/AppContext.h"

namespace {

constexpr int WHOLE_HEIGHT = 100;
constexpr int USUAL_CHAT_PERCENT = 60;

} // namespace

RoomLayout::RoomLayout(AppContext &oslObj)
    : m_oslObj(oslObj)
    , m_leftContainerWidth(oslObj.constants().MAIN_VIEW_LEFT_CONTAINER_WIDTH)
{
    connect(&oslObj, &AppContext::roomPropertiesChanged, this, &RoomLayout::changed);
    collapseChat(false);
}

double RoomLayout::usersShare() const
{
    // The double keeps the division from being cut to a whole number: 40 of 100 gives 0.4. An open
    // keyboard takes the list's space away, except with the large chat.
    return m_keyboardOpen && m_chatSize != CHAT_LARGE ? 0 : m_usersPercent / double{WHOLE_HEIGHT};
}

double RoomLayout::chatShare() const
{
    return m_keyboardOpen ? 1 : m_chatPercent / double{WHOLE_HEIGHT};
}

bool RoomLayout::showsStage() const
{
    return m_chatSize != CHAT_LARGE && m_oslObj.roomProperties().imageTabs > 0;
}

void RoomLayout::setChatSize(int size)
{
    m_chatSize = size;
    // The large size isn't a factor and counts as 1, while a size of 2 doubles the width. Set
    // before resetHeights, whose changed signal announces both.
    m_leftContainerWidth =
        (size == CHAT_LARGE ? 1 : size) * m_oslObj.constants().MAIN_VIEW_LEFT_CONTAINER_WIDTH;
    resetHeights();
}

void RoomLayout::resetHeights()
{
    if (m_chatSize == CHAT_LARGE) {
        // Here the two aren't parts of one height: each gets 100, so both shares are 1. Otherwise
        // 40 and 60 add up to the whole.
        setHeights(WHOLE_HEIGHT, WHOLE_HEIGHT);
    } else {
        setHeights(WHOLE_HEIGHT - USUAL_CHAT_PERCENT, USUAL_CHAT_PERCENT);
    }
}

void RoomLayout::setKeyboardOpen(bool open)
{
    m_keyboardOpen = open;
    emit changed();
}

void RoomLayout::collapseChat(bool collapsed)
{
    m_chatVisible = !collapsed;
    // Collapsed, the chat gets 0 and the users list the full 100.
    const int chatPercent = collapsed ? 0 : Constants::CHAT_PERCENT_HEIGHT;
    setHeights(WHOLE_HEIGHT - chatPercent, chatPercent);
}

void RoomLayout::collapseLeftContainer(bool collapsed)
{
    m_leftContainerWidth = collapsed ? 0 : m_oslObj.constants().MAIN_VIEW_LEFT_CONTAINER_WIDTH;
    emit changed();
}

void RoomLayout::setHeights(int usersPercent, int chatPercent)
{
    // Both values are written before the signal, so that no reader sees a new one beside an old
    // one.
    m_usersPercent = usersPercent;
    m_chatPercent = chatPercent;
    emit changed();
}
